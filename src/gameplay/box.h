// SPDX-License-Identifier: GPL-3.0-or-later
// A thing's box in world coordinates, its edges held in 64 bits so a
// stored position plus a picture size can never overflow.
#pragma once

#include <cstdint>

#include "graphics/pictures.h"

struct Box {
    int64_t left;
    int64_t right;
    int64_t top;
    int64_t bottom;
};

inline Box box_at(int32_t x, int32_t y, PictureSize size)
{
    return {x, int64_t{x} + size.w, y, int64_t{y} + size.h};
}

// Every overlap rule of the game is strict: touching edges never count.
inline bool strictly_between(int64_t low, int64_t value, int64_t high)
{
    return low < value && value < high;
}
