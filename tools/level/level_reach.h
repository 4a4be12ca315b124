// SPDX-License-Identifier: GPL-3.0-or-later
// Where the character can go in a level: the platforms it can stand on, the
// floor line it can walk, and the walls that only the ledges lead over. Found
// by driving the game's own input pass and physics from the start, enemies
// left out. No SDL here: the editor calls it on its tables after every edit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gameplay/tick.h"
#include "world/world.h"

// Player x values (its left edge) standing on the floor line, both ends
// included. An open end runs on past the level's last platform.
struct FloorSpan {
    int32_t left;
    int32_t right;
    bool open_left;
    bool open_right;
};

// Going right on the floor line alone, the character gets no further than
// x = left; it stands on the floor line again from x = right, which only a
// ledge leads to. platforms: the slots standing in the way on the floor.
struct FloorWall {
    int32_t left;
    int32_t right;
    std::vector<int32_t> platforms;
};

struct LevelReach {
    std::vector<int32_t> reachable;    // platform slots it can stand on, in slot order
    std::vector<int32_t> unreachable;  // every other slot that holds a platform
    std::vector<FloorSpan> floor;      // left to right
    std::vector<FloorWall> walls;      // left to right
    bool complete;                     // false when the search stopped at its limit
};

// Reads the platform table and the walking and platform pictures' sizes; the
// player, the input tick and the key bindings are put back as they were.
// Explores walking both ways, jumping with a direction held or not, changing
// the held direction in the air every frame, and walking off edges.
LevelReach find_level_reach();

// The game state a search drives through the game's own input pass: the
// player, the input tick and the four keys, put back as they were when the
// search is done, so a tool's table and the player's keys are left untouched.
class KeptPlayState {
public:
    KeptPlayState();
    ~KeptPlayState();
    KeptPlayState(const KeptPlayState&) = delete;
    KeptPlayState& operator=(const KeptPlayState&) = delete;

private:
    Player player;
    TickCounter tick;
    std::array<int32_t, 4> keys;
};
