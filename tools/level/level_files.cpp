// Reading level files, sniffing text, and loading a game folder's pictures.
#include "level_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "graphics/images.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// This much text at its start tells a level's text form from a level file.
constexpr std::size_t text_sniff_bytes = 4096;

bool is_text_byte(unsigned char c)
{
    constexpr unsigned char delete_code = 0x7f;
    return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c != delete_code);
}

}  // namespace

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
        return file_error(path, "cannot read");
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
