// SPDX-License-Identifier: GPL-3.0-or-later
// Looked at before opening, so a device is never opened at all; opened
// without blocking and looked at again, in case the name changed meanwhile.
#include "base/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_regular(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

} // namespace

std::FILE* open_regular_file(const char* name, const char* mode)
{
    struct stat info {};
    if (stat(name, &info) != 0)
        return nullptr;
    if (!is_regular(info)) {
        errno = EINVAL;
        return nullptr;
    }
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &info) != 0 || !is_regular(info) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, mode);
    if (file == nullptr)
        close(fd);
    return file;
}
