// Reading level files and replacing output files safely.
#include "level_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/regular_file.h"
#include "graphics/images.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

std::string system_error(const std::string& path, const char* what)
{
    if (errno == 0)
        return path + ": " + what;
    return path + ": " + what + ": " + std::strerror(errno);
}

std::string folder_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// This much text at its start tells a level's text form from a level file.
constexpr std::size_t text_sniff_bytes = 4096;

bool is_text_byte(unsigned char c)
{
    constexpr unsigned char delete_code = 0x7f;
    return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c != delete_code);
}

// New files get the usual permissions, as if made by fopen.
mode_t default_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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
            return system_error(path, "cannot look at");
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

}  // namespace

std::string open_regular_file(const std::string& path, std::FILE*& file, uint64_t& file_bytes)
{
    file = open_regular_file(path.c_str(), "rb");
    if (file == nullptr)
        return errno == EINVAL ? path + ": not a regular file" : system_error(path, "cannot open");
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        std::string error = system_error(path, "cannot open");
        std::fclose(file);
        file = nullptr;
        return error;
    }
    file_bytes = static_cast<uint64_t>(info.st_size);
    return {};
}

std::string load_level_file(const std::string& path, uint64_t& file_bytes)
{
    std::FILE* file = nullptr;
    if (std::string error = open_regular_file(path, file, file_bytes); !error.empty())
        return error;
    reset_world();
    read_level(file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return system_error(path, "cannot read");
    return {};
}

bool holds_text(const std::string& path)
{
    std::FILE* file = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(path, file, bytes).empty())
        return false;
    std::vector<unsigned char> start(text_sniff_bytes);
    std::size_t read = std::fread(start.data(), 1, start.size(), file);
    std::fclose(file);
    start.resize(read);
    return read > 0 && std::all_of(start.begin(), start.end(), is_text_byte);
}

std::string write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write,
                              const std::vector<std::string>& inputs)
{
    std::string folder = folder_of(path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (base.empty())
        return path + ": names a folder, not a file";
    mode_t mode = 0;
    if (std::string error = check_output(path, inputs, mode); !error.empty())
        return error;
    std::string temp = folder + "/." + base + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return system_error(folder, "cannot make a temporary file in this folder");
    fchmod(fd, mode);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return system_error(temp, "cannot write");
    }
    errno = 0;
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::string error = system_error(path, "cannot write");
        unlink(temp.c_str());
        return error;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string error = system_error(path, "cannot replace");
        unlink(temp.c_str());
        return error;
    }
    return {};
}

std::string load_game_pictures(const std::string& game_dir)
{
    struct stat info {};
    if (stat((game_dir + "/images").c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return game_dir + ": no images folder here (--game names the game folder)";
    std::vector<char> here(4096);
    if (getcwd(here.data(), here.size()) == nullptr)
        return "cannot tell the working folder";
    if (chdir(game_dir.c_str()) != 0)
        return game_dir + ": cannot enter";
    std::optional<PictureFailure> failure = load_images();
    if (chdir(here.data()) != 0)
        return "cannot return to the working folder";
    if (failure)
        return game_dir + "/" + failure->path + ": missing, or not a picture the game can load";
    return {};
}
