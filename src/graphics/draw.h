// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a whole picture on the screen, and the tiled background.
#pragma once

#include <cstdint>

// The background's top edge sits this far above the camera's y, so at world y -320.
inline constexpr int32_t background_lift = 320;

// Past this offset to the left a further copy of the background fills the gap
// at the right. A fixed number of the game, not derived from the screen's width.
inline constexpr int32_t background_right_gap = 380;

struct SDL_Surface;

// Draws the whole picture with its top-left corner at a screen position.
void draw_image(int32_t x, int32_t y, SDL_Surface* image);

// The same onto any surface: a tool's picture, or the screen.
void draw_image(SDL_Surface* target, int32_t x, int32_t y, SDL_Surface* image);

// Draws background_image tiled sideways, offset by x.
void draw_background(int32_t x, int32_t y);
