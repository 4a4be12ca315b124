// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop entry's id, which is also the class of our windows, so that a
// dock matches the game's window to its entry and shows its icon.
#pragma once

#include <cstdlib>

inline constexpr char desktop_id[] = LEDGESHOT_APP_ID;

// SDL 1.2 takes an X window's class from this variable; one the player set stays.
inline void use_desktop_window_class()
{
    setenv("SDL_VIDEO_X11_WMCLASS", desktop_id, 0);
}
