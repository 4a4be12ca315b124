// Putting a whole picture on the screen, and the tiled background.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Draws the whole picture with its top-left corner at a screen position.
void draw_image(int32_t x, int32_t y, SDL_Surface* image);

// Draws background_image tiled sideways, offset by x.
void draw_background(int32_t x, int32_t y);
