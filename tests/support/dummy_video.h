// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's video without a display, as every test that starts it runs.
#pragma once

#include <cstdlib>

// Before SDL_Init: the dummy driver, set here rather than left to the
// environment the tests happen to run in.
inline void use_dummy_video()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
