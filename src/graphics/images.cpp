// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the picture set: fixed names, a fixed order, colour keys and the
// digits' alpha. Loading stops at the first missing verified picture.
#include "graphics/images.h"

#include <bit>
#include <string>

#include "base/regular_file.h"

std::array<SDL_Surface*, 21> player_images{};
std::array<SDL_Surface*, 10> bullet_images{};
std::array<SDL_Surface*, 10> mask_images{};
std::array<SDL_Surface*, platform_picture_indices> platform_images{};
std::array<std::array<SDL_Surface*, enemy_frames + 1>, 21> enemy_images{};
std::array<SDL_Surface*, 6> particle_images{};
std::array<SDL_Surface*, 10> digit_images{};
SDL_Surface* title_image = nullptr;
SDL_Surface* game_over_image = nullptr;
SDL_Surface* background_image = nullptr;

namespace {

uint64_t pictures_changed = 0;

} // namespace

uint64_t pictures_generation()
{
    return pictures_changed;
}

void note_pictures_changed()
{
    ++pictures_changed;
}

void reset_images()
{
    player_images = {};
    bullet_images = {};
    mask_images = {};
    platform_images = {};
    enemy_images = {};
    particle_images = {};
    digit_images = {};
    title_image = game_over_image = background_image = nullptr;
    note_pictures_changed();
}

void free_images()
{
    const auto free_all = [](auto& table) {
        for (SDL_Surface* image : table)
            SDL_FreeSurface(image);
    };
    free_all(player_images);
    free_all(bullet_images);
    free_all(mask_images);
    free_all(platform_images);
    for (auto& frames : enemy_images)
        free_all(frames);
    free_all(particle_images);
    free_all(digit_images);
    for (SDL_Surface* image : {title_image, game_over_image, background_image})
        SDL_FreeSurface(image);
    reset_images();
}

namespace {

// The bytes per pixel that go with each depth SDL's blitters know.
bool blittable_depth(int bits, int bytes)
{
    switch (bits) {
    case 8: return bytes == 1;
    case 15:
    case 16: return bytes == 2;
    case 24: return bytes == 3;
    case 32: return bytes == 4;
    default: return false;
    }
}

// SDL converts a colour through its mask by shifting it into 8 bits, so each
// mask must be one run of at most 8 bits, inside the pixel, apart from the others.
bool convertible_masks(const SurfaceShape& shape)
{
    if (shape.bits_per_pixel == 8)
        return true;  // the palette gives the colours
    const uint64_t pixel_bits = (uint64_t{1} << shape.bits_per_pixel) - 1;
    uint64_t used = 0;
    for (uint64_t mask : {shape.rmask, shape.gmask, shape.bmask, shape.amask}) {
        const uint64_t run = mask >> std::countr_zero(mask | (uint64_t{1} << 63));
        if ((mask & ~pixel_bits) != 0 || (mask & used) != 0 || (run & (run + 1)) != 0 || std::popcount(mask) > 8)
            return false;
        used |= mask;
    }
    return true;
}

} // namespace

SurfaceShape shape_of(const SDL_Surface& image)
{
    const SDL_PixelFormat* format = image.format;
    if (format == nullptr)
        return {image.pixels != nullptr, image.w, image.h, image.pitch, 0, 0, false, 0, 0, 0, 0};
    return {image.pixels != nullptr, image.w, image.h, image.pitch, format->BitsPerPixel, format->BytesPerPixel,
            format->palette != nullptr, format->Rmask, format->Gmask, format->Bmask, format->Amask};
}

bool drawable(const SurfaceShape& shape)
{
    return shape.has_pixels && shape.w > 0 && shape.h > 0
        && blittable_depth(shape.bits_per_pixel, shape.bytes_per_pixel)
        && shape.has_palette == (shape.bits_per_pixel == 8)
        && convertible_masks(shape)
        && int64_t{shape.pitch} >= int64_t{shape.w} * shape.bytes_per_pixel;
}

// SDL's loader lets some bad headers through (odd depths, an 8-bit picture
// with colour masks and no palette, colour masks it cannot convert, a pitch
// that wrapped round) and its blitters then read out of bounds or crash.
SDL_Surface* keep_if_drawable(SDL_Surface* image)
{
    if (image == nullptr)
        return nullptr;
    if (drawable(shape_of(*image)))
        return image;
    SDL_FreeSurface(image);
    return nullptr;
}

namespace {

// Names are written the game's way, with a backslash after the folder; the
// messages print them so. Only the file system sees the slash.
constexpr char folder[] = "images\\";
constexpr char folder_on_disk[] = "images/";

constexpr Uint8 digit_alpha = 128;


std::string name_of(const std::string& file)
{
    return folder + file + ".bmp";
}

std::string path_on_disk(const std::string& name)
{
    return folder_on_disk + name.substr(sizeof folder - 1);
}

} // namespace

// A pipe, a folder or a device in a picture's place counts as missing.
SDL_Surface* load_picture(const std::string& name)
{
    std::FILE* file = open_regular_file(path_on_disk(name).c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    SDL_RWops* stream = SDL_RWFromFP(file, 1);
    if (stream == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    return keep_if_drawable(SDL_LoadBMP_RW(stream, 1));
}

// Magenta is transparent, in whatever format the picture's file has.
void set_colour_key(SDL_Surface* image)
{
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 255, 0, 255));
}

namespace {

// A picture the game cannot do without: the player's, a bullet, mask,
// platform, enemy or particle picture. Gives the failure when it cannot be loaded.
std::optional<PictureFailure> load_verified(SDL_Surface*& entry, const std::string& name, const std::string& line)
{
    entry = load_picture(name);
    if (entry == nullptr)
        return PictureFailure{path_on_disk(name), line};
    set_colour_key(entry);
    return std::nullopt;
}

// The line the game prints for a picture that would not load, by its name.
using FailureLine = std::string (*)(const std::string& name);
std::string player_line(const std::string&) { return player_picture_message; }
std::string file_line(const std::string& name) { return file_picture_message + name; }
std::string enemy_line(const std::string& name) { return enemy_picture_message + name; }

// STEM1 up to STEMcount into table[1..count].
template <std::size_t N>
std::optional<PictureFailure> load_run(std::array<SDL_Surface*, N>& table, const std::string& stem, int count,
                                       FailureLine line)
{
    for (int n = 1; n <= count; ++n) {
        const std::string name = name_of(stem + std::to_string(n));
        if (std::optional<PictureFailure> failure = load_verified(table[n], name, line(name)))
            return failure;
    }
    return std::nullopt;
}

// In the game's order; the pictures after a failing one are not tried.
std::optional<PictureFailure> load_verified_pictures()
{
    if (std::optional<PictureFailure> failure = load_run(player_images, player_stem, player_pictures, player_line))
        return failure;
    if (std::optional<PictureFailure> failure = load_run(bullet_images, bullet_stem, bullet_pictures, file_line))
        return failure;
    if (std::optional<PictureFailure> failure = load_run(mask_images, mask_stem, mask_pictures, file_line))
        return failure;
    if (std::optional<PictureFailure> failure =
            load_run(platform_images, platform_stem, platform_pictures, file_line))
        return failure;
    for (int t = 1; t <= enemy_types; ++t) {
        const std::string stem = enemy_stem + std::to_string(t) + "-";
        if (std::optional<PictureFailure> failure = load_run(enemy_images[t], stem, enemy_frames, enemy_line))
            return failure;
    }
    return load_run(particle_images, particle_stem, particle_pictures, file_line);
}

} // namespace

std::optional<PictureFailure> load_images()
{
    // Noted first: a load that fails half-way has changed the tables too.
    note_pictures_changed();
    // The title, game-over, digit and background pictures may be missing:
    // such a picture stays null and is simply never drawn.
    title_image = load_picture(name_of(title_picture));

    game_over_image = load_picture(name_of(game_over_picture));
    if (game_over_image != nullptr)
        set_colour_key(game_over_image);

    for (int d = 0; d < digit_pictures; ++d) {
        digit_images[d] = load_picture(name_of(std::to_string(d)));
        if (digit_images[d] != nullptr) {
            set_colour_key(digit_images[d]);
            SDL_SetAlpha(digit_images[d], SDL_SRCALPHA, digit_alpha);
        }
    }

    if (std::optional<PictureFailure> failure = load_verified_pictures())
        return failure;

    background_image = load_picture(name_of(background_picture));
    return std::nullopt;
}

SDL_Surface* enemy_image(int64_t type, int64_t frame)
{
    if (type < 0 || type >= static_cast<int64_t>(enemy_images.size()))
        return nullptr;
    return image_at(enemy_images[static_cast<std::size_t>(type)], frame);
}
