// SPDX-License-Identifier: GPL-3.0-or-later
// The head-up display: the health bar and the score, at fixed screen positions.
#include "graphics/hud.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string>

#include "base/numbers.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

constexpr Sint16 bar_x = 50;
constexpr Sint16 bar_y = 25;
constexpr Uint16 bar_width = 15;
constexpr int64_t bar_margin = 170;  // the bar is the screen's height less this
constexpr int32_t digit_advance = 57;

// A height as the rectangle can hold it: a short screen or a health far
// below 0 must not wrap into a wrong bar.
Uint16 bar_height(long double height)
{
    const long double clamped = std::clamp(height, 0.0L, static_cast<long double>(std::numeric_limits<Uint16>::max()));
    return static_cast<Uint16>(round_to_int32(clamped));
}

void fill(Uint16 height, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_Rect bar{bar_x, bar_y, bar_width, height};
    SDL_FillRect(screen, &bar, SDL_MapRGB(screen->format, red, green, blue));
}

} // namespace

// Blue is the health left, at the bottom; white covers it from the top as
// health falls from full.
void draw_health_bar(int32_t health)
{
    if (screen == nullptr)
        return;
    const int64_t full = int64_t{screen->h} - bar_margin;
    const long double lost = static_cast<long double>(full * (int64_t{start_health} - health)) / start_health;
    fill(bar_height(full), 0, 0, 255);
    fill(bar_height(lost), 255, 255, 255);
}

void draw_score(int32_t value, int32_t x, int32_t y)
{
    for (const char c : std::to_string(value)) {
        // Only the digits 0..9 have pictures; anything else keeps its place empty.
        if (c >= '0' && c <= '9')
            draw_image(x, y, digit_images[static_cast<std::size_t>(c - '0')]);
        x = saturating_add(x, digit_advance);
    }
}
