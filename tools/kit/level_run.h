// SPDX-License-Identifier: GPL-3.0-or-later
// The one way to make a folder for a run of a level, used by the front end's
// Play and Levels and by the editor's Try it: the level in the tables as
// map1.map, the settings a player keeps (video, keys, pad, volumes, window), the
// sounds, the pictures with the level's scenery over them and, when the
// level has a goal, the run file; then the game's result read back.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "driver/run_goal.h"
#include "driver/window_scale.h"

// The settings files a run takes with it, those that exist; window.cfg so a
// level opens scaled when the player chose it.
inline constexpr std::array<const char*, 5> run_settings_files{"config.cfg", "input.cfg", "pad.cfg", "sound.cfg",
                                                               window_scale_file};

struct RunSource {
    std::filesystem::path pictures;                    // holds images/, and may hold sounds/ and sceneries/
    std::vector<std::filesystem::path> settings = {};  // copied in under their own names
    std::string scenery = {};                          // the level's "# scenery:" name; empty for the plain pictures
    std::optional<RunGoal> goal = {};                  // none: no run file, the game as it always plays
};

// The settings files of run_settings_files that folder has.
std::vector<std::filesystem::path> folder_settings(const std::filesystem::path& folder);

// Fills the new, empty folder for a run; an error message, empty on success.
// Pictures and sounds are linked, never copied, and never written through.
std::string fill_run_folder(const std::filesystem::path& folder, const RunSource& source);

// A new, empty folder under TMPDIR (else /tmp) named ledgeshot-run-...; none
// when it cannot be made.
std::optional<std::filesystem::path> make_run_folder();

// What the game wrote for the run, once it has ended; none without a goal,
// or when it wrote nothing readable.
std::optional<RunTally> run_result(const std::filesystem::path& folder, const RunSource& source);
