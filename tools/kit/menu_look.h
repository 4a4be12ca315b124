// SPDX-License-Identifier: GPL-3.0-or-later
// The look our menu pages share, the front end's and the key helper's: the
// game's background behind, a title lettered as the title picture's logo,
// and items in boxes on one panel, so no sky shows between them.
#pragma once

#include <SDL.h>

#include <string_view>

#include "canvas.h"

inline constexpr Colour menu_panel_ink{16, 20, 48};
inline constexpr Colour menu_box_ink{34, 40, 84};
inline constexpr Colour menu_title_ink{255, 214, 74};
inline constexpr Colour menu_item_ink{240, 240, 250};
inline constexpr Colour menu_chosen_ink{255, 214, 74};
inline constexpr Colour menu_greyed_ink{130, 136, 170};
inline constexpr Colour menu_problem_ink{255, 120, 110};
inline constexpr Colour menu_note_ink{190, 196, 220};

inline constexpr int menu_margin = 20;
inline constexpr int menu_title_scale = 4;
inline constexpr int menu_text_scale = 2;
inline constexpr int menu_small_scale = 1;
inline constexpr int menu_panel_pad = 6;  // the panel's edge around its boxes

// The background picture across the window, or the panel's colour without one.
void draw_menu_backdrop(SDL_Surface* window, SDL_Surface* background);

// A page's title at the top left, in the logo's lettering: yellow over
// orange, ringed in dark with a drop shadow.
void draw_menu_title(SDL_Surface* window, std::string_view title, int scale = menu_title_scale);

// The panel under a run of boxes: a band across the whole window reaching
// menu_panel_pad above and below them, so no cloud peeks out at its sides.
void draw_menu_panel(SDL_Surface* window, int y, int h);

// One item's box, ringed in yellow when it is the chosen one.
void draw_menu_box(SDL_Surface* window, int x, int y, int w, int h, bool chosen);

// "more below" or "more above" with an arrow pointing that way, ending at x
// with its top at y: the list goes on past that edge.
void draw_more_sign(SDL_Surface* window, int right, int y, bool down);
