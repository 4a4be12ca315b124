// SPDX-License-Identifier: GPL-3.0-or-later
// Plain pictures of chosen sizes for the benchmarks; only their sizes matter.
#pragma once

#include <SDL.h>

inline SDL_Surface* picture(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0);
}
