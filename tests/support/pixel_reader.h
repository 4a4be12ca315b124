// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a pixel back from a software surface of any depth, for the tests
// that look at what was drawn or written.
#pragma once

#include <cstdint>

#include <SDL.h>

// The pixel's value as SDL stores it in the surface's own format (a software
// surface of ours needs no lock); SDL_GetRGB turns it into a colour.
inline uint32_t raw_pixel(const SDL_Surface* surface, int x, int y)
{
    const auto* at = static_cast<const uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch
                   + x * surface->format->BytesPerPixel;
    uint32_t value = 0;
    for (int byte = 0; byte < surface->format->BytesPerPixel; ++byte)
        value |= static_cast<uint32_t>(at[byte]) << (8 * byte);
    return value;
}
