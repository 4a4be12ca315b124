// SPDX-License-Identifier: GPL-3.0-or-later
// A level's bounds, from the reach search's answer: whether the floor the
// character can reach ends at a wall on each side, which platforms lie at or
// past those ends, and whether a jump from anywhere it stands keeps it in
// the camera's view. No SDL here.
#pragma once

#include <cstdint>
#include <vector>

#include "level_reach.h"

struct LevelBounds {
    bool left_closed = false;   // the reachable floor stops at a wall going left
    bool right_closed = false;  // and going right
    int32_t left_end = 0;       // player x at those ends, where closed
    int32_t right_end = 0;
    std::vector<int32_t> past_ends;    // unreachable platform slots wholly at or past a closed end
    int32_t highest_top = 0;           // the player's top at the highest point of a jump, in world y
    int32_t highest_from = 0;          // the platform slot of that jump; 0 for the floor line
    std::vector<int32_t> out_of_view;  // reachable slots a jump from which takes the player off the top
    int32_t frames_out_of_view = 0;    // the longest such jump's frames with the player's top off the screen
};

// Jumps are the game's own input pass and physics, straight up from the
// platform's top with nothing overhead (the highest any jump from there
// goes), with the camera placed each frame as the game places it on a
// screen of screen_w x screen_h. The player, the input tick and the keys are
// put back as they were.
LevelBounds find_level_bounds(const LevelReach& reach, int32_t screen_w, int32_t screen_h);
