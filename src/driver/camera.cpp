// SPDX-License-Identifier: GPL-3.0-or-later
// Placing the camera on the player once per frame.
#include "driver/camera.h"

#include "base/numbers.h"
#include "graphics/view.h"

namespace {

constexpr int32_t camera_y_limit = 320;

} // namespace

void place_camera(int32_t w, int32_t h, int32_t px, int32_t py)
{
    camera_x = round_to_int32(static_cast<long double>(w) / 2 - px);
    camera_y = round_to_int32(static_cast<long double>(h) / 2 - static_cast<long double>(py) / 2);
    if (camera_y > camera_y_limit)
        camera_y = camera_y_limit;
}
