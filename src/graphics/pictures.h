// SPDX-License-Identifier: GPL-3.0-or-later
// Picture sizes for the rules that take a thing's box from its picture.
// An index that names no loaded picture gives no size, and every scan passes
// over such a slot as if it were empty. No SDL header here.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/picture_generation.h"

struct PictureSize {
    int32_t w;
    int32_t h;
};

std::optional<PictureSize> player_picture(int64_t index);
std::optional<PictureSize> bullet_picture(int64_t index);
std::optional<PictureSize> platform_picture(int64_t image);
std::optional<PictureSize> enemy_picture(int64_t type, int64_t frame);

// Which of an enemy's four pictures it shows: 1, 2 facing left, 3, 4 facing right.
int32_t enemy_frame(int32_t facing, int32_t anim);

// The screen's size, for the rules that scale with it; 0 while there is no screen.
int32_t screen_width();
int32_t screen_height();

// The player's walking picture, its box everywhere: index facing * 8 + frame
// (0, which names no picture, when that lies outside the table).
int32_t walking_picture_index(int32_t facing, int32_t frame);
