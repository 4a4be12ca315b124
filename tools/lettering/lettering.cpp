// Stamping the generated glyph table onto SDL surfaces.
#include "lettering.h"

namespace {

const GlyphRows& glyph_for(char letter)
{
    if (letter < first_glyph || letter > last_glyph)
        letter = '?';
    return font_glyphs[letter - first_glyph];
}

// SDL 1.2 rectangles hold 16-bit corners, so cells off the surface are skipped
// before they are made into one.
void fill_cell(SDL_Surface* target, int x, int y, int scale, Uint32 ink)
{
    if (x + scale <= 0 || y + scale <= 0 || x >= target->w || y >= target->h)
        return;
    SDL_Rect cell{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(scale),
                  static_cast<Uint16>(scale)};
    SDL_FillRect(target, &cell, ink);
}

}  // namespace

void draw_text(SDL_Surface* target, std::string_view text, int x, int y, SDL_Color colour, int scale)
{
    const Uint32 ink = SDL_MapRGB(target->format, colour.r, colour.g, colour.b);
    for (const char letter : text) {
        if (letter != ' ') {
            const GlyphRows& rows = glyph_for(letter);
            for (int row = 0; row < glyph_height; ++row)
                for (int column = 0; column < glyph_width; ++column)
                    if (rows[row] >> (glyph_width - 1 - column) & 1)
                        fill_cell(target, x + column * scale, y + row * scale, scale, ink);
        }
        x += (glyph_width + glyph_gap) * scale;
    }
}
