// SPDX-License-Identifier: GPL-3.0-or-later
// What a run of a level takes from the default game folder for the scenery
// its header names ("# scenery: NAME"): the scenery's pictures over images/,
// and its tune, when there is one, as the level's music.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

inline constexpr char sceneries_folder[] = "sceneries";

// Both relative: `from` to the default folder, `to` to the run's folder.
struct SceneryFile {
    std::filesystem::path from;
    std::filesystem::path to;
};

// Each regular file of scenery `name` in `defaults`, sorted, with where the
// run's folder puts it. Empty for a scenery the defaults lack and for a name
// that could leave the folder (only a-z, 0-9 and '-' make a name).
std::vector<SceneryFile> scenery_files(const std::filesystem::path& defaults, const std::string& name);
