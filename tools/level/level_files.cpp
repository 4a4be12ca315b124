// Reading level files and replacing output files safely.
#include "level_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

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

// New files get the usual permissions, as if made by fopen.
mode_t default_file_mode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string open_regular_file(const std::string& path, std::FILE*& file, uint64_t& file_bytes)
{
    // Looked at before opening, and the opened file again, in case the name
    // was swapped meanwhile.
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return path + ": not a regular file";
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return system_error(path, "cannot open");
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(file);
        file = nullptr;
        return path + ": not a regular file";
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

std::string write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write)
{
    std::string folder = folder_of(path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (base.empty())
        return path + ": names a folder, not a file";
    std::string temp = folder + "/." + base + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return system_error(folder, "cannot make a temporary file in this folder");
    fchmod(fd, default_file_mode());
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
