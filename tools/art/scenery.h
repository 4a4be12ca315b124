// SPDX-License-Identifier: GPL-3.0-or-later
// The three big pictures made from code rather than grids: the scrolling
// background, the title and the game-over panel; and the sceneries a level
// can name, each its own sky, hills, ground and time of day.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "sprite_source.h"

// A hill line that repeats exactly every background width: whole waves only.
struct HillWave {
    int per_width;
    double height;
    double phase;
};

struct Hills {
    int rise;  // the line's middle, in rows above the ground
    HillWave waves[3];
    Rgb body;
    Rgb rim;
};

// One scenery's look. Parts (clouds, trees, bushes, pebbles, the sun and the
// grass mask) are drawn mixed toward `tint` by `tint_part`: 0 keeps them as painted.
struct Scenery {
    std::string name;
    Rgb sky_top;
    Rgb sky_horizon;
    Hills far;
    Hills near;
    Rgb grass_light;
    Rgb grass;
    Rgb grass_dark;
    Rgb earth;
    Rgb earth_deep;
    Rgb tint;
    double tint_part;
    int stars;  // specks of light in the upper sky
    bool clouds;
    bool trees;  // trees and bushes along the ground
    bool works;  // chimneys and sheds on the skyline
    Rgb sun;     // the title's sun (or moon); the key colour keeps the painted one
};

// Every scenery, the first (meadow) being the default pictures' own.
const std::vector<Scenery>& sceneries();

// The background's ground line lands under the feet of a player of this
// walking height standing on the floor line.
Canvas make_background(const SpriteSet& art, int walking_height, const Scenery& scenery);
Canvas make_title(const SpriteSet& art, const Canvas& background, int walking_height, const Scenery& scenery);
Canvas make_game_over(const SpriteSet& art);
// Shown only in a run with a goal: over the scene as the game-over panel is, and in the middle.
Canvas make_level_clear(const SpriteSet& art);
Canvas make_paused(const SpriteSet& art);
// The grass at the floor line (mask1), in the scenery's colours.
Canvas make_ground_mask(const SpriteSet& art, const Scenery& scenery);
