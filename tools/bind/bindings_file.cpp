// input.cfg for the key helper, through the game's load_key_bindings.
#include "bindings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input/key_bindings.h"
#include "input/keyboard.h"

namespace fs = std::filesystem;

namespace {

// The reader would block on a pipe and read nothing useful from a folder or a device.
std::string not_a_plain_file(const fs::path& file)
{
    struct stat info {};
    if (stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    return file.string() + " is not a plain file";
}

Bindings game_reads(const fs::path& file)
{
    load_key_bindings(file.c_str());
    return {key_right, key_left, key_jump, key_fire};
}

}  // namespace

std::string read_bindings(const fs::path& file, Bindings& bindings)
{
    if (std::string fault = not_a_plain_file(file); !fault.empty())
        return fault;
    bindings = game_reads(file);
    return {};
}

std::string write_bindings(const fs::path& file, const Bindings& bindings)
{
    for (const int32_t code : bindings)
        if (code < 0 || code >= key_state_size)
            return "code " + std::to_string(code) + " cannot be read by the game";
    if (std::string fault = not_a_plain_file(file); !fault.empty())
        return fault;

    std::string text;
    for (const int32_t code : bindings)
        text += std::to_string(code) + "\n";

    std::string temporary = file.string() + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return "cannot write in " + file.parent_path().string() + ": " + std::strerror(errno);
    bool written = fchmod(fd, 0644) == 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    std::string fault;
    if (!written)
        fault = "cannot write " + temporary + ": " + std::strerror(errno);
    else if (game_reads(temporary) != bindings)
        fault = "the game would not read back what was written";
    else if (std::rename(temporary.c_str(), file.c_str()) != 0)
        fault = "cannot replace " + file.string() + ": " + std::strerror(errno);
    if (!fault.empty())
        unlink(temporary.c_str());
    return fault;
}
