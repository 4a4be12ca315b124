// SPDX-License-Identifier: GPL-3.0-or-later
// Opening regular files, and writing through temporary files beside the target.
#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "base/regular_file.h"

std::string file_error(const std::string& path, const char* what)
{
    if (errno == 0)
        return path + ": " + what;
    return path + ": " + what + ": " + std::strerror(errno);
}

namespace {

// New files get the usual permissions, as if made by fopen, but always
// readable and writable by their owner: a mask that takes that away (as
// emscripten's starting 0777 does) would leave a file nobody can read back.
mode_t default_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

// Only a missing name or a writable regular file that is none of the inputs
// may be replaced: renaming over a symlink, a pipe or a device would swap it
// for a plain file, and over an input would lose it. Root may write anything,
// so a file with no write permission at all counts as read-only too.
std::string check_output(const std::string& path, const std::vector<std::string>& inputs, mode_t& mode)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return file_error(path, "cannot look at");
        mode = default_file_mode();
        return {};
    }
    if (S_ISLNK(info.st_mode))
        return path + ": is a symbolic link; give the file it points to, or a new name";
    if (!S_ISREG(info.st_mode))
        return path + ": not a regular file, left alone";
    for (const std::string& input : inputs) {
        struct stat input_info {};
        if (stat(input.c_str(), &input_info) == 0 && input_info.st_dev == info.st_dev
            && input_info.st_ino == info.st_ino)
            return path + ": is the input " + input + "; give another name for the output";
    }
    if ((info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0)
        return path + ": is read-only, left alone";
    mode = info.st_mode & 07777;
    return {};
}

// Writes a temporary file beside path with the given mode and sets its name;
// on any failure nothing is left behind.
std::string write_temporary(const std::string& path, mode_t mode, const FileWriter& write, std::string& temp)
{
    const std::size_t slash = path.rfind('/');
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.empty())
        return path + ": names a folder, not a file";
    const std::string folder = folder_of(path);
    temp = folder + "/." + base + ".XXXXXX";
    static_assert(longest_file_name + std::char_traits<char>::length("..XXXXXX") == NAME_MAX);
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return file_error(folder, "cannot make a temporary file in this folder");
    fchmod(fd, mode);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return file_error(temp, "cannot write");
    }
    errno = 0;
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::string error = file_error(path, "cannot write");
        unlink(temp.c_str());
        return error;
    }
    return {};
}

}  // namespace

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string open_regular_file(const std::string& path, std::FILE*& file, uint64_t& file_bytes)
{
    file = open_regular_file(path.c_str(), "rb");
    if (file == nullptr)
        return errno == EINVAL ? path + ": not a regular file" : file_error(path, "cannot open");
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        std::string error = file_error(path, "cannot open");
        std::fclose(file);
        file = nullptr;
        return error;
    }
    file_bytes = static_cast<uint64_t>(info.st_size);
    return {};
}

std::string check_regular_file(const std::string& path, bool missing_ok)
{
    std::FILE* file = nullptr;
    uint64_t bytes = 0;
    std::string error = open_regular_file(path, file, bytes);
    const bool missing = errno == ENOENT;
    if (file != nullptr)
        std::fclose(file);
    if (!error.empty() && missing_ok && missing)
        return {};
    return error;
}

std::string write_file_safely(const std::string& path, const FileWriter& write, const std::vector<std::string>& inputs,
                              const WrittenCheck& check)
{
    mode_t mode = 0;
    if (std::string error = check_output(path, inputs, mode); !error.empty())
        return error;
    std::string temp;
    if (std::string error = write_temporary(path, mode, write, temp); !error.empty())
        return error;
    if (check) {
        if (std::string error = check(temp); !error.empty()) {
            unlink(temp.c_str());
            return error;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = file_error(path, "cannot replace");
        unlink(temp.c_str());
        return error;
    }
    return {};
}

namespace {

// Where the file system has no hard links (the page's, FAT), a rename onto
// a name found free just before: no other program writes there meanwhile.
bool renamed_onto_nothing(const std::string& temp, const std::string& path)
{
    if (errno != EMLINK && errno != EPERM && errno != ENOTSUP && errno != ENOSYS)
        return false;
    struct stat seen {};
    if (lstat(path.c_str(), &seen) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string write_new_file(const std::string& path, const FileWriter& write, bool& taken)
{
    taken = false;
    std::string temp;
    if (std::string error = write_temporary(path, default_file_mode(), write, temp); !error.empty())
        return error;
    // link, unlike rename, never replaces what came there meanwhile.
    const bool linked = link(temp.c_str(), path.c_str()) == 0 || renamed_onto_nothing(temp, path);
    taken = !linked && errno == EEXIST;
    std::string error = linked || taken ? std::string{} : file_error(path, "cannot add");
    unlink(temp.c_str());  // gone already after a rename
    return error;
}

std::string copy_new_file(const std::string& from, const std::string& to, bool& taken)
{
    taken = false;
    std::FILE* source = nullptr;
    uint64_t bytes = 0;
    if (std::string error = open_regular_file(from, source, bytes); !error.empty())
        return error;
    const auto copy = [source](std::FILE* out) {
        char block[65536];
        std::size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, source)) > 0)
            if (std::fwrite(block, 1, got, out) != got)
                return false;
        return std::ferror(source) == 0;
    };
    std::string error = write_new_file(to, copy, taken);
    std::fclose(source);
    return error;
}
