// SPDX-License-Identifier: GPL-3.0-or-later
// The one PNG writer of our programs (libpng), for the level tool's render
// and the art generator's icons alike: 8-bit RGB or RGBA rows, top first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Fills row y (w * 3 bytes, or w * 4 with alpha) for the writer.
using PngRowFill = std::function<void(int y, uint8_t* row)>;

// Writes a w x h picture to out; false when libpng could not.
bool write_png_rows(std::FILE* out, int w, int h, bool alpha, const PngRowFill& fill_row);
