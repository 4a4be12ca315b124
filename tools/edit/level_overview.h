// SPDX-License-Identifier: GPL-3.0-or-later
// The strip at the bottom of the editor: the whole level as ledgeshot-level
// render draws it, made small.
#pragma once

#include <cstdint>

struct SDL_Surface;
struct LevelReach;

struct Overview {
    SDL_Surface* picture = nullptr;  // null when none could be made
    int32_t world_left = 0;          // world position of the full-size picture's corner
    int32_t world_top = 0;
    double scale = 1;  // overview pixels per world pixel
};

// Renders the level tables, leaving the world as it was, with the reach
// marks when there is a reach, and shrinks the picture to fit w by h. The
// caller frees the picture.
Overview make_overview(int w, int h, const LevelReach* reach);
