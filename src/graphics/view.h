// SPDX-License-Identifier: GPL-3.0-or-later
// Where the frame is drawn: the video surface and the camera offsets. Only
// the driver and graphics write them; gameplay reads the screen's size
// through graphics/pictures.h.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Set once by the driver at start-up (tests set their own small surface).
extern SDL_Surface* screen;

// Added to world positions to give screen positions; set by the driver each frame.
extern int32_t camera_x;
extern int32_t camera_y;

// No screen and the camera at 0, as at process start.
void reset_view();
