// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the menu pages' shared parts.
#include "menu_look.h"

namespace {

// Paints the shared parts of a menu page straight onto the window's surface, keeping no state
// between calls. Each call covers what lies beneath it, so the backdrop goes first, then the
// panel, then its boxes, with lettering and signs last.
constexpr Colour logo_shade{232, 116, 40};
constexpr Colour logo_outline{26, 26, 46};
constexpr int logo_shade_from_row = 4;
constexpr int arrow_rows = 7;

}  // namespace

void draw_menu_backdrop(SDL_Surface* window, SDL_Surface* background)
{
    fill_box(window, 0, 0, window->w, window->h, menu_panel_ink);
    if (background == nullptr)
        return;
    for (int x = 0; x < window->w; x += background->w) {
        // Made afresh for each tile, because SDL_BlitSurface writes the clipped rectangle back
        // into it.
        SDL_Rect at{static_cast<Sint16>(x), 0, 0, 0};
        SDL_BlitSurface(background, nullptr, window, &at);
    }
}

void draw_menu_title(SDL_Surface* window, std::string_view title, int scale)
{
    // The title picture's recipe at the menu's size: the dark lettering
    // drawn around the ink half a font pixel each way, and a pixel lower.
    const int half = scale / 2;
    // At scale 4 half is 2, so the dark copies reach 2 pixels up and left but 4 down and right;
    // the extra 2 are the shadow.
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx)
            draw_text(window, title, menu_margin + dx * half, menu_margin + dy * half, logo_outline, scale);
    draw_shaded_text(window, title, menu_margin, menu_margin, menu_title_ink, scale, logo_shade_from_row, logo_shade);
}

void draw_menu_panel(SDL_Surface* window, int y, int h)
{
    fill_box(window, 0, y - menu_panel_pad, window->w, h + 2 * menu_panel_pad, menu_panel_ink);
}

void draw_menu_box(SDL_Surface* window, int x, int y, int w, int h, bool chosen)
{
    fill_box(window, x, y, w, h, menu_box_ink);
    // The ring lies outside the box, so it takes 2 of the panel's 6 pixels of padding.
    if (chosen)
        outline_box(window, x, y, w, h, menu_chosen_ink, 2);
}

void draw_more_sign(SDL_Surface* window, int right, int y, bool down)
{
    const std::string_view words = down ? "more below" : "more above";
    const int middle = right - arrow_rows;
    const int words_x = middle - arrow_rows - 6 - text_width(words, menu_small_scale);
    fill_box(window, words_x - 4, y - 3, right - words_x + 6, arrow_rows + 6, menu_panel_ink);
    for (int row = 0; row < arrow_rows; ++row) {
        // Pointing down, the bars narrow from 13 pixels to 1, and the widest ends one pixel short
        // of right.
        const int half_width = down ? arrow_rows - 1 - row : row;
        fill_box(window, middle - half_width, y + row, 2 * half_width + 1, 1, menu_chosen_ink);
    }
    draw_text(window, words, words_x, y - 1, menu_chosen_ink, menu_small_scale);
}
