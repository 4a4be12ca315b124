// SPDX-License-Identifier: GPL-3.0-or-later
// The video mode and presenting. Plainly, the game draws on the video
// surface itself; with window.cfg it draws on a frame of config.cfg's size
// that is copied into the window in whole pixels, centred, black around it.
#pragma once

#include <cstdint>
#include <optional>

#include "driver/window_scale.h"

struct SDL_Surface;

// Before SDL_Init, which is where sdl12-compat reads its own scaling hints.
void prepare_game_screen(std::optional<WindowScale> scale);

// Sets the mode and returns the surface the game draws on; null when SDL
// gives no mode. A scale that SDL cannot give falls back to the plain mode.
SDL_Surface* open_game_screen(int32_t width, int32_t height, int32_t depth, uint32_t flags,
                              std::optional<WindowScale> scale);

// Shows what the game drew on its screen.
void show_game_screen(SDL_Surface* game_screen);

// Frees the frame of a scaled window (SDL frees the video surface).
void close_game_screen();

// Copies frame into window `times` larger with its top-left corner at (x, y);
// both share one pixel format and the scaled frame lies inside the window.
void scale_frame(SDL_Surface* frame, SDL_Surface* window, int times, int x, int y);
