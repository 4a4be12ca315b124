// SPDX-License-Identifier: GPL-3.0-or-later
// The video surface and the camera offsets.
#include "graphics/view.h"

SDL_Surface* screen = nullptr;
int32_t camera_x = 0;
int32_t camera_y = 0;

void reset_view()
{
    screen = nullptr;
    camera_x = camera_y = 0;
}
