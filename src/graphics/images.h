// SPDX-License-Identifier: GPL-3.0-or-later
// The image tables: every picture of the game, loaded once from images/.
// Entries that are not loaded stay null.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <SDL.h>

#include "graphics/picture_generation.h"
#include "graphics/picture_set.h"

extern std::array<SDL_Surface*, 21> player_images;    // 1..16 loaded
extern std::array<SDL_Surface*, 10> bullet_images;    // 1..8
extern std::array<SDL_Surface*, 10> mask_images;      // 1..3
extern std::array<SDL_Surface*, platform_picture_indices> platform_images;  // 1..5
extern std::array<std::array<SDL_Surface*, enemy_frames + 1>, 21> enemy_images;  // [type 1..5][frame 1..4]
extern std::array<SDL_Surface*, 6> particle_images;   // 1..4
extern std::array<SDL_Surface*, 10> digit_images;     // 0..9
extern SDL_Surface* title_image;
extern SDL_Surface* game_over_image;
extern SDL_Surface* background_image;

// Every entry back to null, as at process start. Frees nothing: whoever
// loaded or made the pictures frees them.
void reset_images();

// Frees every picture in the tables, then reset_images: for a game played
// again in the same process, which frees what its load_images loaded.
void free_images();

// What decides whether SDL's blitters can draw a surface, read from its
// public fields: a test can ask about shapes a library would never make.
struct SurfaceShape {
    bool has_pixels;
    int w, h, pitch;
    int bits_per_pixel, bytes_per_pixel;
    bool has_palette;
    Uint32 rmask, gmask, bmask, amask;
};
SurfaceShape shape_of(const SDL_Surface& image);
bool drawable(const SurfaceShape& shape);

// The picture SDL loaded when its blitters can draw it; otherwise it is
// freed and null comes back, as for a file that did not load.
SDL_Surface* keep_if_drawable(SDL_Surface* image);

// One picture by the game's name for it ("images\\plat3.bmp"), as
// load_images takes it: null when it is missing, not a regular file, not a
// BMP that SDL reads, or not drawable.
SDL_Surface* load_picture(const std::string& name);

// Makes magenta transparent in the picture, as for every picture but the
// title and the background.
void set_colour_key(SDL_Surface* image);

// How the game's line for a picture that would not load begins; the last two
// go on with the picture's name ("images\\plat3.bmp").
inline constexpr char player_picture_message[] = "Player bitmap loading Problem!";
inline constexpr char file_picture_message[] = "Bitmap bitmap loading Problem on file:";
inline constexpr char enemy_picture_message[] = "Enemy bitmap loading Problem on file:";

// The first picture the game cannot do without that would not load.
struct PictureFailure {
    std::string path;  // as opened: "images/mask1.bmp"
    std::string line;  // what the game prints before it ends with exit code 1
};

// Loads every picture from "images/". Stops at the first player, bullet,
// mask, platform, enemy or particle picture that cannot be loaded and gives
// it back; the ones before it stay loaded.
std::optional<PictureFailure> load_images();

// The picture at an index that may come from a level file or a stray
// field: null when the index is outside the table or names nothing loaded.
template <std::size_t N>
SDL_Surface* image_at(const std::array<SDL_Surface*, N>& table, int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(N))
        return nullptr;
    return table[static_cast<std::size_t>(index)];
}

// enemy_images[type][frame], null when either names no loaded picture.
SDL_Surface* enemy_image(int64_t type, int64_t frame);
