// SPDX-License-Identifier: GPL-3.0-or-later
// Which BMP bit depth draws fastest: the same pictures as SDL's reader gives
// an 8-bit (palette), a 24-bit and a 32-bit file, blitted as the game blits
// them (sprites with the colour key, digits with the key and surface alpha,
// the background opaque) onto 32-, 16- and 24-bit screens.
// Arguments: source bits per pixel, screen bits per pixel.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <vector>

namespace {

constexpr int screen_w = 640;
constexpr int screen_h = 480;
constexpr Uint8 digit_alpha = 128;

struct Masks {
    Uint32 r, g, b;
};

// What SDL's BMP reader gives a 24- and a 32-bit file, and the usual 16-bit screen.
Masks masks_for(int depth)
{
    return depth == 16 ? Masks{0xf800, 0x07e0, 0x001f} : Masks{0xff0000, 0x00ff00, 0x0000ff};
}

SDL_Surface* rgb_surface(int w, int h, int depth)
{
    const Masks m = masks_for(depth);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, m.r, m.g, m.b, 0);
}

// A palettized picture of `colours` colours, magenta at index 0, painted in
// bands with a keyed border of `border` pixels, like our sprites.
SDL_Surface* palette_picture(int w, int h, int colours, int border)
{
    SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
    std::vector<SDL_Color> palette(static_cast<size_t>(colours));
    palette[0] = {255, 0, 255, 0};
    for (int i = 1; i < colours; ++i)
        palette[static_cast<size_t>(i)] = {static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 11),
                                           static_cast<Uint8>(255 - i), 0};
    SDL_SetColors(image, palette.data(), 0, colours);
    image->format->palette->ncolors = colours;
    auto* pixels = static_cast<Uint8*>(image->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool keyed = x < border || y < border || x >= w - border || y >= h - border;
            pixels[y * image->pitch + x] = keyed ? 0 : static_cast<Uint8>(1 + (x / 3 + y / 2) % (colours - 1));
        }
    return image;
}

// The picture in the layout SDL's reader gives a file of this depth.
SDL_Surface* as_file_depth(SDL_Surface* palette, int depth)
{
    if (depth == 8)
        return SDL_ConvertSurface(palette, palette->format, SDL_SWSURFACE);
    SDL_Surface* copy = rgb_surface(palette->w, palette->h, depth);
    SDL_BlitSurface(palette, nullptr, copy, nullptr);
    return copy;
}

void set_key(SDL_Surface* image)
{
    SDL_SetColorKey(image, SDL_SRCCOLORKEY, SDL_MapRGB(image->format, 255, 0, 255));
}

// Fills the screen with copies of the picture, as many blits as that takes.
void tile_screen(benchmark::State& state, SDL_Surface* image, SDL_Surface* screen)
{
    for (auto _ : state)
        for (int y = 0; y < screen_h; y += image->h)
            for (int x = 0; x < screen_w; x += image->w) {
                SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
                SDL_BlitSurface(image, nullptr, screen, &at);
            }
    state.SetItemsProcessed(state.iterations() * screen_w * screen_h);
}

enum class Kind { sprite, digit, background };

void blit_case(benchmark::State& state, Kind kind)
{
    const int source_depth = static_cast<int>(state.range(0));
    SDL_Surface* screen = rgb_surface(screen_w, screen_h, static_cast<int>(state.range(1)));
    SDL_Surface* palette = kind == Kind::background ? palette_picture(1024, 695, 169, 0)
                         : kind == Kind::digit     ? palette_picture(48, 64, 4, 8)
                                                   : palette_picture(32, 48, 16, 6);
    SDL_Surface* image = as_file_depth(palette, source_depth);
    if (kind != Kind::background)
        set_key(image);
    if (kind == Kind::digit)
        SDL_SetAlpha(image, SDL_SRCALPHA, digit_alpha);
    tile_screen(state, image, screen);
    SDL_FreeSurface(image);
    SDL_FreeSurface(palette);
    SDL_FreeSurface(screen);
}

void BM_SpriteKeyed(benchmark::State& state) { blit_case(state, Kind::sprite); }
void BM_DigitKeyedHalfAlpha(benchmark::State& state) { blit_case(state, Kind::digit); }
void BM_BackgroundOpaque(benchmark::State& state) { blit_case(state, Kind::background); }

void depths(benchmark::internal::Benchmark* bench)
{
    for (int screen_depth : {32, 16, 24})
        for (int source_depth : {8, 24, 32})
            bench->Args({source_depth, screen_depth});
    bench->ArgNames({"bmp", "screen"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SpriteKeyed)->Apply(depths);
BENCHMARK(BM_DigitKeyedHalfAlpha)->Apply(depths);
BENCHMARK(BM_BackgroundOpaque)->Apply(depths);

} // namespace
