// SPDX-License-Identifier: GPL-3.0-or-later
// The camera: the player in the middle sideways, half its height followed,
// never more than 320 pixels above y 0, ties rounded to even.
#include "driver/camera.h"

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "graphics/view.h"

TEST(PlaceCamera, CentresThePlayerAndFollowsHalfItsHeight)
{
    constexpr int32_t max = 2147483647;
    constexpr int32_t min = -2147483647 - 1;
    struct Case { int32_t w, h, px, py, camera_x, camera_y; };
    for (Case c : {Case{640, 480, 100, 170, 220, 155}, Case{641, 480, 0, 171, 320, 154},
                   Case{641, 480, 1, 0, 320, 240}, Case{640, 480, 0, -500, 320, 320},
                   Case{640, 480, 0, -160, 320, 320}, Case{640, 480, 0, -162, 320, 320},
                   Case{640, 481, 0, -158, 320, 320}, Case{640, 480, 0, -159, 320, 320},
                   Case{640, 480, 0, -157, 320, 318},  // 318.5 to even
                   Case{640, 480, 0, 2000, 320, -760},
                   Case{640, 480, max, max, 320 - max, -1073741584},  // -1073741583.5 to even
                   Case{640, 480, min, min, int32_indefinite, 320},   // past int32: the indefinite value
                   Case{0, 0, 0, 0, 0, 0}}) {
        place_camera(c.w, c.h, c.px, c.py);
        EXPECT_EQ(camera_x, c.camera_x) << c.w << " " << c.px;
        EXPECT_EQ(camera_y, c.camera_y) << c.h << " " << c.py;
    }
}
