// SPDX-License-Identifier: GPL-3.0-or-later
// The rendered level written as BMP or PNG: apart from the drawing, which
// the page's editor also uses without libpng.
#include <SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <vector>

#include "level_render.h"

bool write_bmp(SDL_Surface* picture, std::FILE* out)
{
    SDL_RWops* stream = SDL_RWFromFP(out, 0);
    return stream != nullptr && SDL_SaveBMP_RW(picture, stream, 1) == 0;
}

bool write_png(SDL_Surface* picture, std::FILE* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(picture->w) * 3);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture->w), static_cast<png_uint_32>(picture->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A software surface of our own: its pixels can be read without a lock.
    for (int y = 0; y < picture->h; ++y) {
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels)
                                                             + static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            SDL_GetRGB(pixels[x], picture->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
