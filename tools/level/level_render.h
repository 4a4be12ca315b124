// SPDX-License-Identifier: GPL-3.0-or-later
// One picture of the whole level, drawn with the game's pictures and rules.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "canvas.h"

struct LevelReach;

// The picture is cut to this size around the player's start; a level of a
// few screens is far smaller. An SDL 1.2 surface's row must stay below 64 KiB.
inline constexpr int32_t render_width_limit = 16000;
inline constexpr int32_t render_height_limit = 2048;

// The floor line as the level pictures mark it.
inline constexpr int32_t floor_line_thickness = 2;
inline constexpr Colour floor_line_colour{255, 255, 0};

// Room left around the level's things.
inline constexpr int32_t render_margin = 32;

struct Rendered {
    SDL_Surface* picture;  // null when no surface could be made
    int32_t world_left;    // world position of the picture's top-left pixel
    int32_t world_top;
    bool cut;  // the level was larger than the limits
};

// Draws the level tables with the loaded image tables onto a new surface:
// background, the floor line, the player where it comes to rest from its
// start, then platforms, enemies (where the game's first update puts them)
// and masks in the game's order. Runs the game's own physics and enemy
// update on the tables to get there. The caller frees the picture.
Rendered render_level();

// Over a rendered level: reachable platforms outlined in green, the others
// in red, the floor the character reaches in green, the walls in orange.
void outline_reach(const Rendered& rendered, const LevelReach& reach);

// Writes the picture as BMP or PNG; false when writing failed.
bool write_bmp(SDL_Surface* picture, std::FILE* out);
bool write_png(SDL_Surface* picture, std::FILE* out);
