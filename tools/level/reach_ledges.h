// SPDX-License-Identifier: GPL-3.0-or-later
// The level as the reach search sees it: each platform a ledge with the
// places where the game's sideways check changes its answer, filed by height
// so that a pass finds the few ledges it can meet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "reach_runs.h"

namespace reach {

// Codes the search binds the actions to while it drives the input pass.
inline constexpr int32_t right_code = 1;
inline constexpr int32_t left_code = 2;
inline constexpr int32_t jump_code = 3;
inline constexpr int32_t fire_code = 4;

// Room around the level's platforms: beyond it the floor line is the same
// everywhere, and no jump or fall from there comes back.
inline constexpr int64_t room_around = 1024;
// Slack around a platform for the walking of one pass, and well beyond the
// few pixels of margin the game's checks add to a platform's edges.
inline constexpr int64_t near_slack = 2 * stride;

struct Ledge {
    int32_t slot;
    int64_t left, right, top, bottom;
    int64_t near_left, near_right;  // player x from which a pass can meet it sideways
    std::vector<int64_t> edges;     // player x where the game's sideways check changes its answer
};

struct Level {
    std::vector<Ledge> ledges;                                    // in slot order
    std::unordered_map<int64_t, std::vector<std::size_t>> cells;  // by height, each sorted by near_left
    int64_t widest_window = 0;
    int64_t tallest_ledge = 0;
    int64_t player_width = 0;  // the widest and tallest walking picture
    int64_t player_height = 0;
    bool one_player_size = true;  // then facing, frame and tick cannot change a move
    int64_t left_bound = 0;
    int64_t right_bound = 0;
    int64_t jump_rise = 0;  // how far the first pass of a jump from the floor line lifts the player

    // Reads the platform table and the pictures' sizes, and asks the game's
    // own checks and moves with the player slot, which it leaves changed. The
    // key bindings must be the codes above.
    Level();

    // Ledges whose height meets [top, bottom] and that a pass from x in
    // [from, to] can meet sideways, in slot order.
    std::vector<std::size_t> near(int64_t top, int64_t bottom, int64_t from, int64_t to) const;

    // The x range around x that no ledge of height [top, bottom] can meet
    // sideways within one pass, both ends left out.
    Run clear_around(int64_t top, int64_t bottom, int64_t x) const;
};

}  // namespace reach
