// SPDX-License-Identifier: GPL-3.0-or-later
// progress.cfg in the player's folder: each level finished, with its best
// time, best score and fewest hits. Written only through the safe writer
// and read back before it goes in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "driver/run_goal.h"

inline constexpr char progress_file[] = "progress.cfg";
// A level a line; a file longer than this is no progress file of ours.
inline constexpr long progress_file_limit = 256 * 1024;

struct LevelBest {
    int32_t frames = 0;  // fewest frames to the goal
    int32_t score = 0;
    int32_t hits = 0;  // fewest
    bool operator==(const LevelBest&) const = default;
};

// By level key: "pack/01-first-steps", "levels/my-level".
using Progress = std::map<std::string, LevelBest>;

// The level's key: its folder's part (pack or levels) and its file's stem,
// in lower case with no comma or blank, as the file keeps it.
std::string progress_key(const std::string& part, const std::filesystem::path& level_file);

// What the file holds; an empty table for a missing, huge or foreign file,
// and each line it cannot read passed over.
Progress read_progress(const std::filesystem::path& file);

// An error message, empty when the file now holds exactly the progress.
std::string write_progress(const std::filesystem::path& file, const Progress& progress);

// Which of a level's bests a won run beat (all of them for its first win).
struct NewBests {
    bool first = false, frames = false, score = false, hits = false;
    bool any() const { return first || frames || score || hits; }
};

// Takes a run's tally into the table; only a run that reached the goal counts.
NewBests add_run(Progress& progress, const std::string& key, const RunTally& tally);
