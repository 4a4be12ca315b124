// SPDX-License-Identifier: GPL-3.0-or-later
// Try it: the real game on the level being edited, in a game folder of its
// own that is removed afterwards, so nothing of the edited folder changes.
#pragma once

#include <optional>
#include <string>

struct TryOutcome {
    std::string error;  // empty when the game ran
    int exit_code = 0;  // the game's, when it ran
};

// Makes a temporary folder holding the level tables as map1.map, the
// pictures folder's images (linked, not copied) and copies of the settings
// files that exist, runs the game there, waits for it to end and removes
// the folder.
TryOutcome try_level(const std::string& game, const std::string& pictures_folder,
                     const std::optional<std::string>& config_file, const std::optional<std::string>& input_file);
