// SPDX-License-Identifier: GPL-3.0-or-later
// What caches of the picture tables' sizes (the platform index) need of
// their owner, images.cpp, without its SDL header: the platform table's
// size, and the tables' generation, which grows each time they are loaded or
// forgotten, and with note_pictures_changed from whatever else puts pictures
// in them (a tool, a test).
#pragma once

#include <cstdint>

// Platform picture indices from 0 up to one less than this can name a picture.
inline constexpr int64_t platform_picture_indices = 10;

uint64_t pictures_generation();
void note_pictures_changed();
