// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel access for the drawing tests.
#include "support/graphics_pixels.h"

#include "support/pixel_reader.h"

// Writes and reads raw pixel values without mapping colours or checking bounds, so callers must
// keep to 32-bit surfaces and coordinates inside them.
void paint(SDL_Surface* surface, uint32_t rgb)
{
    SDL_FillRect(surface, nullptr, rgb);
}

void paint_pixel(SDL_Surface* surface, int x, int y, uint32_t rgb)
{
    // The pitch is in bytes, so the row is found before the cast.
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = rgb;
}

uint32_t pixel_at(const SDL_Surface* surface, int x, int y)
{
    return raw_pixel(surface, x, y) & 0xffffff;
}
