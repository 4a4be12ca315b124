// SPDX-License-Identifier: GPL-3.0-or-later
// Boxes, frames and the generated glyph table on SDL surfaces.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Draws by filling rectangles: text, outlines and plain boxes all end in fill_box, which clips to
// the surface, so callers may pass positions partly or wholly outside it. Text goes through one
// glyph loop, and a character outside the font's range is drawn as a question mark. Apart from
// drawing, shrunk makes a smaller copy of a surface, and letters_across and wrapped fit text to a
// width counted in letters.
const GlyphRows& glyph_for(char letter)
{
    if (letter < first_glyph || letter > last_glyph)
        letter = '?';
    return font_glyphs[letter - first_glyph];
}

}  // namespace

void fill_box(SDL_Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour)
{
    // Clipping is done in 64 bits before the values are narrowed to SDL_Rect's 16-bit fields,
    // where a large or negative number would wrap. A box at x = -5 with w = 20 keeps left 0 and
    // right 15.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + w, target->w);
    const int64_t bottom = std::min<int64_t>(y + h, target->h);
    if (right <= left || bottom <= top)
        return;
    SDL_Rect rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                  static_cast<Uint16>(bottom - top)};
    SDL_FillRect(target, &rect, SDL_MapRGB(target->format, colour.r, colour.g, colour.b));
}

void outline_box(SDL_Surface* target, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour, int thickness)
{
    const int64_t t = thickness;
    // The frame lies wholly outside the box. The top and bottom strips are 2 * t wider to cover
    // the corners, so the side strips need only the box's height.
    fill_box(target, x - t, y - t, w + 2 * t, t, colour);
    fill_box(target, x - t, y + h, w + 2 * t, t, colour);
    fill_box(target, x - t, y, t, h, colour);
    fill_box(target, x + w, y, t, h, colour);
}

void draw_text(SDL_Surface* target, std::string_view text, int x, int y, Colour colour, int scale)
{
    // No row reaches glyph_rows, so the shade is never used and the text has one colour.
    draw_shaded_text(target, text, x, y, colour, scale, glyph_rows, colour);
}

void draw_shaded_text(SDL_Surface* target, std::string_view text, int x, int y, Colour colour, int scale,
                      int shade_from_row, Colour shade)
{
    for (const char letter : text) {
        if (letter != ' ') {
            // A row's leftmost pixel is its highest bit, at glyph_width - 1, and each set bit
            // becomes a square of scale by scale pixels.
            const GlyphRows& rows = glyph_for(letter);
            for (int row = 0; row < glyph_rows; ++row)
                for (int column = 0; column < glyph_width; ++column)
                    if (rows[row] >> (glyph_width - 1 - column) & 1)
                        fill_box(target, x + column * scale, y + row * scale, scale, scale,
                                 row < shade_from_row ? colour : shade);
        }
        x += (glyph_width + glyph_gap) * scale;
    }
}

SDL_Surface* shrunk(SDL_Surface* source, double scale)
{
    // At least one pixel each way, however small the scale. The caller owns the returned surface
    // and must free it.
    const int w = std::max(1, static_cast<int>(std::lround(source->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(source->h * scale)));
    const SDL_PixelFormat& f = *source->format;
    SDL_Surface* small = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, f.Amask);
    if (small == nullptr)
        return nullptr;
    if (SDL_LockSurface(source) != 0 || SDL_LockSurface(small) != 0) {
        SDL_UnlockSurface(source);
        SDL_FreeSurface(small);
        return nullptr;
    }
    const int bytes = f.BytesPerPixel;
    const auto* from = static_cast<const uint8_t*>(source->pixels);
    auto* to = static_cast<uint8_t*>(small->pixels);
    for (int y = 0; y < h; ++y) {
        // Takes the source pixel under the middle of the new one: from 100 rows to 50, row 0 reads
        // row 1 and row 49 reads row 99.
        const int sy = std::min(source->h - 1, static_cast<int>((y + 0.5) * source->h / h));
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(source->w - 1, static_cast<int>((x + 0.5) * source->w / w));
            // Both surfaces share one pixel layout, so the bytes are copied unchanged; rows are
            // found by pitch because they may be padded.
            std::memcpy(to + y * small->pitch + x * bytes, from + sy * source->pitch + sx * bytes, bytes);
        }
    }
    SDL_UnlockSurface(small);
    SDL_UnlockSurface(source);
    return small;
}

std::size_t letters_across(int width, int scale)
{
    return static_cast<std::size_t>(std::max(1, width / ((glyph_width + glyph_gap) * scale)));
}

std::vector<std::string> wrapped(std::string_view text, std::size_t width)
{
    // A width of at least 1 makes each round remove at least one letter, so the loop ends.
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    for (;;) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        if (text.empty())
            return lines;
        std::size_t cut = text.size();
        if (cut > width) {
            // A space just past the line ends it as well as one inside it.
            const std::size_t space = text.rfind(' ', width);
            const std::size_t slash = text.find_last_of('/', width - 1);
            cut = width;
            if (space != std::string_view::npos)
                cut = space;
            // A break after a slash wins when it lies further along than the space, and the slash
            // stays on its line: "images/plat3.bmp" at width 10 gives "images/" and "plat3.bmp". A
            // slash at the very start is no break.
            if (slash != std::string_view::npos && slash > 0 && (space == std::string_view::npos || slash + 1 > space))
                cut = slash + 1;
        }
        std::string_view line = text.substr(0, cut);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(cut);
    }
}
