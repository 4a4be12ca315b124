// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a game folder into a fresh scratch folder, with standard C++ only.
#include "play_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

// Builds a scratch copy of a game folder and later tells whether it still matches its sources. The
// constructor stops at the first step that fails and leaves the reason in error_, while path_
// stays set so the destructor still clears a half-made copy. changes() compares against the source
// paths noted just before the last copy, so it needs a construction that succeeded.
PlayFolder::PlayFolder(const fs::path& game_dir, const fs::path& map)
{
    std::random_device random;
    std::error_code failure;
    // create_directory returns false without an error when the folder already exists, so a taken
    // name only leads to another draw.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::temp_directory_path(failure) / ("ledgeshot-play-" + std::to_string(random()));
        if (!failure && fs::create_directory(candidate, failure))
            path_ = candidate;
    }
    if (path_.empty()) {
        error_ = "cannot make a scratch folder";
        return;
    }
    for (const char* name : {"config.cfg", "input.cfg"}) {
        if (!fs::copy_file(game_dir / name, path_ / name, failure)) {
            error_ = "cannot copy " + (game_dir / name).string() + ": " + failure.message();
            return;
        }
    }
    // The pad, like the keyboard, comes with the folder when it has one.
    if (fs::exists(game_dir / "pad.cfg") && !fs::copy_file(game_dir / "pad.cfg", path_ / "pad.cfg", failure)) {
        error_ = "cannot copy " + (game_dir / "pad.cfg").string() + ": " + failure.message();
        return;
    }
    // This overload returns nothing, so failure shows only in the error code.
    fs::copy(game_dir / "images", path_ / "images", fs::copy_options::recursive, failure);
    if (failure) {
        error_ = "cannot copy " + (game_dir / "images").string() + ": " + failure.message();
        return;
    }
    game_dir_ = game_dir;
    level_ = map.empty() ? game_dir / "map1.map" : map;
    if (!fs::copy_file(level_, path_ / "map1.map", failure))
        error_ = "cannot copy " + level_.string() + ": " + failure.message();
}

namespace {

std::string bytes_of(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string PlayFolder::changes() const
{
    std::string found;
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
        if (!entry.is_regular_file()) {
            if (!entry.is_directory())
                found += " " + entry.path().string() + " is no file";
            continue;
        }
        ++files;
        const fs::path inside = fs::relative(entry.path(), path_);
        // The map may come from outside the game folder; the other files keep their relative path.
        const fs::path source = inside == "map1.map" ? level_ : game_dir_ / inside;
        if (!fs::exists(source) || bytes_of(entry.path()) != bytes_of(source))
            found += " " + inside.string();
    }
    // The walk above cannot meet a removed file, so only the count shows it: with no pad.cfg and
    // ten images, losing one gives 12 files, not 13.
    std::size_t copied = 3 + (fs::exists(game_dir_ / "pad.cfg") ? 1 : 0);  // config.cfg, input.cfg, map1.map, pad.cfg
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game_dir_ / "images"))
        copied += entry.is_regular_file() ? 1 : 0;
    if (files != copied)
        found += " (" + std::to_string(files) + " files, not " + std::to_string(copied) + ")";
    return found;
}

PlayFolder::~PlayFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}
