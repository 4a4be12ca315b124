// SPDX-License-Identifier: GPL-3.0-or-later
// SDL 1.2's own signatures where the emulation's headers, taken from SDL 2,
// declare another; force-included into the web build's sources.
#pragma once

#include <SDL.h>

// SDL 1.2 takes autoclose as an int; the emulation's headers take an
// SDL_bool (and the file as a void*).
inline SDL_RWops* SDL_RWFromFP(void* file, int autoclose)
{
    return SDL_RWFromFP(file, autoclose != 0 ? SDL_TRUE : SDL_FALSE);
}

// SDL 1.2's first key code, which the emulation's headers lack.
constexpr int SDLK_FIRST = 0;
