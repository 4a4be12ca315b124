// SPDX-License-Identifier: GPL-3.0-or-later
// Running the game on a copy of the level in a folder that is thrown away.
#include "run_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "game_in_folder.h"
#include "safe_file.h"
#include "world/level_file.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> make_temporary_folder()
{
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "ledgeshot-try-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return fs::path(pattern);
}

std::string fill_game_folder(const fs::path& folder, const std::string& pictures_folder,
                             const std::optional<std::string>& config_file,
                             const std::optional<std::string>& input_file)
{
    // The folder is new and our own, so nothing can be in the way.
    bool taken = false;
    if (std::string error = write_new_file(folder / "map1.map", write_level, taken); !error.empty())
        return error;

    std::error_code error;
    fs::create_directory_symlink(fs::absolute(fs::path(pictures_folder) / "images"), folder / "images", error);
    if (error)
        return (folder / "images").string() + ": " + error.message();
    for (const auto& [settings, name] : {std::pair{config_file, "config.cfg"}, std::pair{input_file, "input.cfg"}}) {
        if (settings)
            if (std::string failed = copy_new_file(*settings, folder / name, taken); !failed.empty())
                return failed;
    }
    return {};
}

}  // namespace

ProgramEnd try_level(const std::string& game, const std::string& pictures_folder,
                     const std::optional<std::string>& config_file, const std::optional<std::string>& input_file)
{
    std::optional<fs::path> folder = make_temporary_folder();
    if (!folder)
        return not_run(std::string("cannot make a folder for the game: ") + std::strerror(errno));
    ProgramEnd outcome;
    outcome.error = fill_game_folder(*folder, pictures_folder, config_file, input_file);
    if (outcome.error.empty())
        outcome = run_game_in(game, *folder);
    // The link to the pictures goes, never what it points at.
    std::error_code ignored;
    fs::remove_all(*folder, ignored);
    return outcome;
}
