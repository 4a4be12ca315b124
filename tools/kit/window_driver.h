// SPDX-License-Identifier: GPL-3.0-or-later
// Whether one of our programs may open a window. With no display, SDL 1.2
// falls back to its text-mode drivers (aalib, caca, fbcon...), which draw in
// the terminal and read Ctrl+C as a key; our programs never do that unless
// the user chose a driver with SDL_VIDEODRIVER.
#pragma once

#include <string>

// Empty when a window can be opened; else the one line to say before
// ending with exit_failed. Call it before SDL_Init: where the user chose no
// driver, it pins the display's (x11, or wayland with only a Wayland
// display), so an unreachable display fails rather than falling back.
std::string window_driver_problem();

// After SDL_Init: whether the driver SDL chose draws a window a player sees
// (x11, dga or wayland), rather than the dummy driver or a terminal one the
// user named in SDL_VIDEODRIVER.
bool desktop_driver_in_use();
