// SPDX-License-Identifier: GPL-3.0-or-later
// libpng's write calls, with its long jump on failure kept to this file.
#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <vector>

// Encodes a picture row by row through one buffer of w * 3 or w * 4 bytes, which fill_row fills
// anew before each write, so the whole picture is never held here. A libpng error after setjmp
// jumps back to it and ends in false; out stays open for the caller either way.
bool write_png_rows(std::FILE* out, int w, int h, bool alpha, const PngRowFill& fill_row)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // Made before setjmp, so that a jump back finds it whole and the return frees it.
    std::vector<png_byte> row(static_cast<std::size_t>(w) * (alpha ? 4 : 3));
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        fill_row(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
