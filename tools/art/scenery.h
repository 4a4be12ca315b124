// SPDX-License-Identifier: GPL-3.0-or-later
// The three big pictures made from code rather than grids: the scrolling
// background, the title and the panels (game over, level clear, paused).
#pragma once

#include "canvas.h"
#include "sprite_source.h"

// The background's ground line lands under the feet of a player of this
// walking height standing on the floor line.
Canvas make_background(const SpriteSet& art, int walking_height);
Canvas make_title(const SpriteSet& art, const Canvas& background, int walking_height);
Canvas make_game_over(const SpriteSet& art);
// Shown only in a run with a goal: over the scene as the game-over panel is, and in the middle.
Canvas make_level_clear(const SpriteSet& art);
Canvas make_paused(const SpriteSet& art);
