// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on any SDL surface for our programs' pictures and windows: filled
// boxes, outlines and text in the game's pixel font. Everything is cut to the
// surface first, since an SDL 1.2 rectangle holds only 16-bit corners.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "font.h"

// A mark's colour on our programs' pictures and windows.
struct Colour {
    uint8_t r, g, b;
};

// Fills the box, within the surface and its clip rectangle.
void fill_box(SDL_Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour);

// A frame `thickness` pixels wide drawn around the box, just outside it.
void outline_box(SDL_Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour, int thickness);

// A copy of the picture `scale` times its size (scale > 0, at least a
// pixel each way), each pixel the source pixel under its centre; null when
// no surface can be made. The caller frees it. Our own, so the desktop and
// the browser build, which has no SDL_gfx, shrink alike.
SDL_Surface* shrunk(SDL_Surface* source, double scale);

// Draws text with its top-left corner at (x, y), each font pixel a scale x scale
// square (scale >= 1), clipped to the surface. A character the font lacks is
// drawn as '?'. Only ink is drawn; the surface must not be locked.
void draw_text(SDL_Surface* target, std::string_view text, int x, int y, Colour colour, int scale);

// The same with the glyph rows from `shade_from_row` down in `shade`.
void draw_shaded_text(SDL_Surface* target, std::string_view text, int x, int y, Colour colour, int scale,
                      int shade_from_row, Colour shade);

// From the top of a capital to the line the text stands on; descenders
// reach glyph_descent * scale further.
inline int text_height(int scale)
{
    return glyph_height * scale;
}

// How many characters of text at `scale` fit across `width` pixels (at least one).
std::size_t letters_across(int width, int scale);

// Text broken into lines of at most `width` characters: after the last space
// or slash that fits (so a path breaks between its folders), else cut. The
// spaces at a break are dropped.
std::vector<std::string> wrapped(std::string_view text, std::size_t width);
