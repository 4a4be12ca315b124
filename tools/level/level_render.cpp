// Drawing the whole level onto one picture, and writing it as BMP or PNG.
#include "level_render.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <limits>
#include <vector>

#include "gameplay/enemies.h"
#include "gameplay/player.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

// The background's top edge, in world coordinates, wherever the camera is.
constexpr int32_t background_top = -background_lift;

// Enough steps for a fall from the start to the floor line, or onto anything above it.
constexpr int fall_step_limit = 1000;

constexpr int32_t floor_line_thickness = 2;
constexpr Uint8 blank_grey = 40;

struct Box {
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = std::numeric_limits<int64_t>::max();
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = std::numeric_limits<int64_t>::min();

    void take(int64_t x, int64_t y, const SDL_Surface* image)
    {
        if (image == nullptr)
            return;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + image->w);
        bottom = std::max(bottom, y + image->h);
    }
};

SDL_Surface* enemy_picture_of(const Enemy& enemy)
{
    return enemy_image(enemy.type, enemy_frame(enemy.facing, enemy.anim));
}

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

// The visible things, and where the floor line and the player's start lie.
Box level_box(SDL_Surface* player_image, int64_t floor_line)
{
    Box box;
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        if (platforms[i].image != 0)
            box.take(platforms[i].x, platforms[i].y, image_at(platform_images, platforms[i].image));
        if (enemies[i].type != 0)
            box.take(enemies[i].x, enemies[i].y, enemy_picture_of(enemies[i]));
        if (masks[i].image != 0)
            box.take(masks[i].x, masks[i].y, image_at(mask_images, masks[i].image));
    }
    box.take(the_player().x, the_player().y, player_image);
    box.left = std::min<int64_t>(box.left, 0);
    box.right = std::max<int64_t>(box.right, 0);
    box.top = std::min<int64_t>(box.top, 0);
    box.bottom = std::max(box.bottom, floor_line + floor_line_thickness);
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

void fill(SDL_Surface* picture, int64_t x, int64_t y, int64_t w, int64_t h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Rect rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
    SDL_FillRect(picture, &rect, SDL_MapRGB(picture->format, r, g, b));
}

// A world position through the picture's camera; draw_image culls what
// falls outside.
void draw_at_world(int64_t x, int64_t y, SDL_Surface* image)
{
    int64_t sx = x + camera_x;
    int64_t sy = y + camera_y;
    if (image == nullptr || sx > screen->w || sy > screen->h || sx + image->w <= 0 || sy + image->h <= 0)
        return;
    draw_image(static_cast<int32_t>(sx), static_cast<int32_t>(sy), image);
}

void draw_background_tiles()
{
    if (background_image == nullptr || background_image->w <= 0)
        return;
    const int64_t width = background_image->w;
    // The game's tiles fall on multiples of the picture's width.
    int64_t first = -int64_t{camera_x};
    first -= ((first % width) + width) % width;
    for (int64_t x = first; x + camera_x < screen->w; x += width)
        draw_at_world(x, background_top, background_image);
}

void draw_level_things()
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        if (platforms[i].image != 0)
            draw_at_world(platforms[i].x, platforms[i].y, image_at(platform_images, platforms[i].image));
        if (enemies[i].type != 0)
            draw_at_world(enemies[i].x, enemies[i].y, enemy_picture_of(enemies[i]));
    }
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        if (masks[i].image != 0)
            draw_at_world(masks[i].x, masks[i].y, image_at(mask_images, masks[i].image));
    }
}

} // namespace

Rendered render_level()
{
    let_player_come_to_rest();
    // The first update sets every enemy up: a beetle then stands on its
    // platform, where the player first meets it.
    update_enemies();
    SDL_Surface* player_image = image_at(player_images, walking_picture_index(0, start_frame));
    const int64_t player_height = player_image != nullptr ? player_image->h : 0;
    const int64_t floor_line = floor_y + player_height;  // where a standing player's feet are

    Box box = level_box(player_image, floor_line);
    int64_t left = box.left - render_margin;
    int64_t right = box.right + render_margin;
    int64_t top = box.top - render_margin;
    int64_t bottom = box.bottom + render_margin;
    bool cut = false;
    cut_span(left, right, the_player().x, render_width_limit, cut);
    cut_span(top, bottom, the_player().y, render_height_limit, cut);

    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(right - left),
                                                static_cast<int>(bottom - top), 32, 0x00ff0000,
                                                0x0000ff00, 0x000000ff, 0);
    Rendered rendered{picture, static_cast<int32_t>(left), static_cast<int32_t>(top), cut};
    if (picture == nullptr)
        return rendered;

    SDL_Surface* game_screen = screen;
    const int32_t game_camera_x = camera_x;
    const int32_t game_camera_y = camera_y;
    screen = picture;
    camera_x = static_cast<int32_t>(-left);
    camera_y = static_cast<int32_t>(-top);

    fill(picture, 0, 0, picture->w, picture->h, blank_grey, blank_grey, blank_grey);
    draw_background_tiles();
    if (int64_t line_y = floor_line + camera_y; line_y >= 0 && line_y < picture->h)
        fill(picture, 0, line_y, picture->w, floor_line_thickness, 255, 255, 0);
    draw_at_world(the_player().x, the_player().y, player_image);
    draw_level_things();

    screen = game_screen;
    camera_x = game_camera_x;
    camera_y = game_camera_y;
    return rendered;
}

bool write_bmp(SDL_Surface* picture, std::FILE* out)
{
    SDL_RWops* stream = SDL_RWFromFP(out, 0);
    return stream != nullptr && SDL_SaveBMP_RW(picture, stream, 1) == 0;
}

bool write_png(SDL_Surface* picture, std::FILE* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(picture->w) * 3);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture->w), static_cast<png_uint_32>(picture->h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A software surface of our own: its pixels can be read without a lock.
    for (int y = 0; y < picture->h; ++y) {
        const auto* pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels)
                                                             + static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            SDL_GetRGB(pixels[x], picture->format, &row[3 * x], &row[3 * x + 1], &row[3 * x + 2]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
