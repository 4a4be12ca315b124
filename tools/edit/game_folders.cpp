// Finding the game folder and the game program from where the editor runs.
#include "game_folders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> own_folder()
{
    std::error_code error;
    // On Linux this link names the running program's file, so the answer depends neither on the
    // current directory nor on how the editor was called. A failure gives no folder, and the
    // callers go on with their built-in candidate.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    return self.parent_path();
}

bool has_pictures(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / "images", error);
}

std::optional<fs::path> default_game_folder()
{
    // The candidates are tried in this order: game/ beside the editor, share/ledgeshot one level
    // up, then the folder compiled in. The first with an images folder wins.
    std::vector<fs::path> candidates;
    if (std::optional<fs::path> own = own_folder()) {
        candidates.push_back(*own / "game");
        candidates.push_back(*own / ".." / "share" / "ledgeshot");
    }
    candidates.push_back(LEDGESHOT_GAME_DIR);
    // The normal form removes the ".." step from the text of the path: /usr/bin/../share/ledgeshot
    // becomes /usr/share/ledgeshot.
    for (const fs::path& folder : candidates)
        if (has_pictures(folder))
            return folder.lexically_normal();
    return std::nullopt;
}

bool is_regular(const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error);
}

} // namespace

std::string folder_of(const std::string& file)
{
    fs::path folder = fs::path(file).parent_path();
    // A bare name such as "level.txt" has an empty parent, which becomes "." so that joining a
    // name to it stays in the current directory.
    return folder.empty() ? "." : folder.string();
}

std::optional<std::string> pictures_folder(const std::string& level_folder)
{
    if (has_pictures(level_folder))
        return level_folder;
    if (std::optional<fs::path> folder = default_game_folder())
        return folder->string();
    return std::nullopt;
}

std::optional<std::string> settings_file(const std::string& level_folder, const std::string& name)
{
    if (is_regular(fs::path(level_folder) / name))
        return (fs::path(level_folder) / name).string();
    // The default folder counts only if it has an images folder, so a settings file alone does not
    // make one.
    if (std::optional<fs::path> folder = default_game_folder(); folder && is_regular(*folder / name))
        return (*folder / name).string();
    return std::nullopt;
}

std::optional<std::string> game_program()
{
    std::vector<fs::path> candidates;
    if (std::optional<fs::path> own = own_folder())
        candidates.push_back(*own / "ledgeshot");
    candidates.push_back(LEDGESHOT_GAME_PROGRAM);
    // The program beside the editor comes before the compiled-in path. Each must be a regular file
    // that this user may execute.
    for (const fs::path& program : candidates)
        if (is_regular(program) && access(program.c_str(), X_OK) == 0)
            return program.string();
    return std::nullopt;
}
