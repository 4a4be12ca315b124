// SPDX-License-Identifier: GPL-3.0-or-later
// The rendered level written as BMP or PNG: apart from the drawing, which
// the page's editor also uses without libpng.
#include <SDL.h>

#include <cstddef>

#include "level_render.h"
#include "png_file.h"

bool write_bmp(SDL_Surface* picture, std::FILE* out)
{
    SDL_RWops* stream = SDL_RWFromFP(out, 0);
    return stream != nullptr && SDL_SaveBMP_RW(picture, stream, 1) == 0;
}

bool write_png(SDL_Surface* picture, std::FILE* out)
{
    // A software surface of our own: its pixels can be read without a lock.
    return write_png_rows(out, picture->w, picture->h, false, [&](int y, uint8_t* row) {
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels)
                                                             + static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            SDL_GetRGB(pixels[x], picture->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
    });
}
