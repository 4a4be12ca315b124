// SPDX-License-Identifier: GPL-3.0-or-later
// A picture from any bytes, through the game's own path: loaded and checked
// as load_images does, keyed, given the digits' alpha, and drawn onto screens
// of the depths a config.cfg may ask for, partly off their edges.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <SDL.h>

#include "fuzz_files.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/view.h"

namespace {

namespace fs = std::filesystem;

struct Screens {
    SDL_Surface* deep;     // 32 bits, as the default config.cfg asks
    SDL_Surface* shallow;  // 16 bits
    SDL_Surface* paletted; // 8 bits
};

// The working folder gets an images folder of its own, as the game's has.
Screens set_up()
{
    const fs::path folder = scratch_name("picture");
    fs::create_directories(folder / "images");
    fs::current_path(folder);
    return {SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0xff0000, 0xff00, 0xff, 0),
            SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 16, 0xf800, 0x07e0, 0x001f, 0),
            SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 8, 0, 0, 0, 0)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Screens screens = set_up();
    if (!write_scratch("images/fuzz.bmp", data, size))
        return 0;
    SDL_Surface* picture = load_picture("images\\fuzz.bmp");
    if (picture == nullptr)
        return 0;
    for (SDL_Surface* target : {screens.deep, screens.shallow, screens.paletted}) {
        screen = target;
        draw_image(0, 0, picture);  // opaque, as the title and background
        set_colour_key(picture);
        draw_image(-3, 40, picture);
        SDL_SetAlpha(picture, SDL_SRCALPHA, 128);  // as a digit
        draw_image(60, -2, picture);
        SDL_SetAlpha(picture, 0, 0);
        SDL_SetColorKey(picture, 0, 0);
    }
    screen = nullptr;
    SDL_FreeSurface(picture);
    return 0;
}
