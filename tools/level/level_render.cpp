// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the whole level onto one picture (written by picture_files.cpp).
#include "level_render.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "gameplay/box.h"
#include "gameplay/enemies.h"
#include "gameplay/player.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/scene.h"
#include "level_reach.h"
#include "world/world.h"

namespace {

// The background's top edge, in world coordinates, wherever the camera is.
constexpr int32_t background_top = -background_lift;

// Enough steps for a fall from the start to the floor line, or onto anything above it.
constexpr int fall_step_limit = 1000;

constexpr Colour blank_grey{40, 40, 40};

// The player starts at (0, 0) and falls by the game's own physics until it
// stands on the floor line or a platform.
void let_player_come_to_rest()
{
    Player& player = the_player();
    player = Player{};
    player.health = start_health;
    player.frame = start_frame;
    for (int step = 0; step < fall_step_limit && player.grounded == 0; ++step)
        apply_player_physics();
}

// Grows the box to take in a picture at a world position.
void take_in(Box& box, int64_t x, int64_t y, const SDL_Surface* image)
{
    if (image == nullptr)
        return;
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x + image->w);
    box.bottom = std::max(box.bottom, y + image->h);
}

// The visible things, the world's origin, the player's start and the floor line.
Box level_box(SDL_Surface* player_image, int64_t floor_line)
{
    Box box{.left = 0, .right = 0, .top = 0, .bottom = floor_line + floor_line_thickness};
    for_each_level_picture([&box](int32_t x, int32_t y, SDL_Surface* image) { take_in(box, x, y, image); });
    take_in(box, the_player().x, the_player().y, player_image);
    return box;
}

// Cuts one axis to the limit around the player's start.
void cut_span(int64_t& low, int64_t& high, int64_t centre, int64_t limit, bool& cut)
{
    if (high - low <= limit)
        return;
    cut = true;
    low = std::max(low, centre - limit / 2);
    high = low + limit;
}

// The game's tiles fall on multiples of the picture's width, so the first
// one starts at the picture's left edge or just left of it.
void draw_background_tiles(SDL_Surface* picture, int32_t camera_x, int32_t camera_y)
{
    if (background_image == nullptr || background_image->w <= 0)
        return;
    const int64_t width = background_image->w;
    const int32_t y = saturating_add(background_top, camera_y);
    for (int64_t x = -((-int64_t{camera_x} % width + width) % width); x < picture->w; x += width)
        draw_image(picture, static_cast<int32_t>(x), y, background_image);
}

}  // namespace

Rendered render_level()
{
    let_player_come_to_rest();
    // The first update sets every enemy up: a beetle then stands on its
    // platform, where the player first meets it.
    update_enemies();
    SDL_Surface* player_image = image_at(player_images, walking_picture_index(0, start_frame));
    const int64_t floor_line = floor_line_y();

    Box box = level_box(player_image, floor_line);
    int64_t left = box.left - render_margin;
    int64_t right = box.right + render_margin;
    int64_t top = box.top - render_margin;
    int64_t bottom = box.bottom + render_margin;
    bool cut = false;
    cut_span(left, right, the_player().x, render_width_limit, cut);
    cut_span(top, bottom, the_player().y, render_height_limit, cut);

    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(right - left),
                                                static_cast<int>(bottom - top), 32, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                                0);
    Rendered rendered{picture, static_cast<int32_t>(left), static_cast<int32_t>(top), cut};
    if (picture == nullptr)
        return rendered;

    const int32_t camera_x = static_cast<int32_t>(-left);
    const int32_t camera_y = static_cast<int32_t>(-top);
    fill_box(picture, 0, 0, picture->w, picture->h, blank_grey);
    draw_background_tiles(picture, camera_x, camera_y);
    // Drawn only when its top row is on the picture, as the pictures always have been.
    if (int64_t line_y = floor_line + camera_y; line_y >= 0 && line_y < picture->h)
        fill_box(picture, 0, line_y, picture->w, floor_line_thickness, floor_line_colour);
    draw_image(picture, saturating_add(the_player().x, camera_x), saturating_add(the_player().y, camera_y),
               player_image);
    draw_level(picture, camera_x, camera_y);
    return rendered;
}

namespace {

constexpr int32_t outline_thickness = 2;
constexpr int32_t floor_mark_thickness = 4;

constexpr Colour reachable_colour{40, 230, 60};
constexpr Colour unreachable_colour{240, 30, 30};
constexpr Colour wall_colour{255, 150, 0};

// World rectangles on the picture.
void fill_world(const Rendered& rendered, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour)
{
    fill_box(rendered.picture, x - rendered.world_left, y - rendered.world_top, w, h, colour);
}

void outline_world(const Rendered& rendered, int64_t x, int64_t y, int64_t w, int64_t h, Colour colour)
{
    outline_box(rendered.picture, x - rendered.world_left, y - rendered.world_top, w, h, colour, outline_thickness);
}

}  // namespace

void outline_reach(const Rendered& rendered, const LevelReach& reach)
{
    auto outline_platforms = [&](const std::vector<int32_t>& slots, Colour colour) {
        for (int32_t slot : slots)
            if (SDL_Surface* image = image_at(platform_images, platforms[slot].image))
                outline_world(rendered, platforms[slot].x, platforms[slot].y, image->w, image->h, colour);
    };
    outline_platforms(reach.reachable, reachable_colour);
    outline_platforms(reach.unreachable, unreachable_colour);

    SDL_Surface* player_image = image_at(player_images, walking_picture_index(0, start_frame));
    const int64_t player_width = player_image != nullptr ? player_image->w : 0;
    const int64_t player_height = player_image != nullptr ? player_image->h : 0;
    const int64_t feet = floor_line_y();
    for (const FloorSpan& span : reach.floor) {
        int64_t left = span.open_left ? rendered.world_left : span.left;
        int64_t right = span.open_right ? rendered.world_left + rendered.picture->w
                                        : int64_t{span.right} + player_width;
        fill_world(rendered, left, feet, right - left, floor_mark_thickness, reachable_colour);
    }
    for (const FloorWall& wall : reach.walls)
        outline_world(rendered, int64_t{wall.left} + player_width, floor_y,
                      int64_t{wall.right} - wall.left - player_width, player_height, wall_colour);
}
