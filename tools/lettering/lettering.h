// Text in the game's pixel font on any SDL surface, for our tools' windows.
#pragma once

#include <SDL.h>

#include <string_view>

#include "font.h"

// Draws text with its top-left corner at (x, y), each font pixel a scale x scale
// square (scale >= 1), clipped to the surface. A character the font lacks is
// drawn as '?'. Only ink is drawn; the surface must not be locked.
void draw_text(SDL_Surface* target, std::string_view text, int x, int y, SDL_Color colour, int scale);

inline int text_height(int scale)
{
    return glyph_height * scale;
}
