// SPDX-License-Identifier: GPL-3.0-or-later
// The camera keeps the player in the middle of the screen sideways and
// follows half of its height, never showing more than 320 pixels above y 0.
#pragma once

#include <cstdint>

// Sets camera_x and camera_y for a screen of w by h and a player at (px, py).
void place_camera(int32_t w, int32_t h, int32_t px, int32_t py);
