// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own level, map1.map in their game folder, made ready before
// the game plays it: checked as the pack's levels are, and a level's text
// copied in under that name built into place, its words kept as map1.txt.
#pragma once

#include <filesystem>
#include <string>

struct PlayerLevel {
    std::string problem;  // why the game must not play it, with what mends it; empty when it may
    std::string built;    // what was done to the folder, for the player to read; empty when nothing
};

PlayerLevel ready_player_level(const std::filesystem::path& folder);
