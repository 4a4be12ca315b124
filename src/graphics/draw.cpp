// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a picture reaches the screen, and the sideways-tiled background.
#include "graphics/draw.h"

#include <SDL.h>

#include "graphics/images.h"
#include "graphics/view.h"

void draw_image(int32_t x, int32_t y, SDL_Surface* image)
{
    draw_image(screen, x, y, image);
}

void draw_image(SDL_Surface* target, int32_t x, int32_t y, SDL_Surface* image)
{
    // A missing title, game-over or digit picture is simply not drawn.
    if (image == nullptr || target == nullptr)
        return;
    if (x > target->w || y > target->h)
        return;
    // Nothing is lost by skipping a picture wholly left of or above the
    // screen, and a far-off position could otherwise wrap in the 16-bit
    // rectangle and land on screen.
    if (int64_t{x} + image->w <= 0 || int64_t{y} + image->h <= 0)
        return;
    SDL_Rect source{0, 0, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
    SDL_Rect destination{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_UpperBlit(image, &source, target, &destination);
}

void draw_background(int32_t x, int32_t y)
{
    // Without a background, or with an empty one, there is nothing to tile.
    if (background_image == nullptr || background_image->w <= 0)
        return;
    const int32_t width = background_image->w;
    x %= width;  // takes the sign of x
    draw_image(x, y, background_image);
    if (x > 0)
        draw_image(x - width, y, background_image);
    if (x < -background_right_gap)
        draw_image(width + x, y, background_image);
}
