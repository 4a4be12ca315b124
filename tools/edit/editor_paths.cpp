// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game folder and the game program from where the editor runs.
#include "editor_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "game_folder.h"
#include "safe_file.h"

namespace {

namespace fs = std::filesystem;

bool has_pictures(const fs::path& folder)
{
    std::error_code error;
    // An empty folder would turn into the relative path "images" and be looked for in the current
    // directory, so it is refused first. With the error code, a folder that cannot be read counts
    // as false instead of throwing.
    return !folder.empty() && fs::is_directory(folder / "images", error);
}

}  // namespace

std::optional<std::string> pictures_folder(const std::string& level_folder)
{
    if (has_pictures(level_folder))
        return level_folder;
    if (const fs::path folder = default_folder(); has_pictures(folder))
        return folder.string();
    return std::nullopt;
}

std::optional<std::string> settings_file(const std::string& level_folder, const std::string& name)
{
    // The order of the list is the order of preference. An empty folder is skipped, since the bare
    // name would be looked up in the current directory.
    for (const fs::path& folder : {fs::path(level_folder), default_folder()})
        if (!folder.empty() && check_regular_file(folder / name).empty())
            return (folder / name).string();
    return std::nullopt;
}

std::optional<std::string> game_program()
{
    const fs::path own = program_folder();
    if (own.empty())
        return std::nullopt;
    const fs::path program = own / "ledgeshot-game";
    // A directory can pass the X_OK test too, so the regular file check is needed beside it.
    if (check_regular_file(program).empty() && access(program.c_str(), X_OK) == 0)
        return program.string();
    return std::nullopt;
}
