// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-pixel scaling of the game's frame, and the window it goes in.
#include "driver/scaled_window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "driver/video_settings.h"

namespace {

struct Scaled {
    SDL_Surface* window = nullptr;  // the video surface; null when the game draws on it itself
    SDL_Surface* frame = nullptr;
    int times = 1;
    int x = 0;
    int y = 0;
};
Scaled scaled;

// sdl12-compat numbers its releases 1.2.50 and up.
bool on_sdl12_compat()
{
    return SDL_Linked_Version()->patch >= 50;
}

// One row of the frame widened `times` over, written once; the rows below
// it are copies of that one. The common scales get a loop of their own,
// which the compiler unrolls.
template <typename Pixel, int Times>
void widen_row_by(const uint8_t* from, uint8_t* to, int width)
{
    const Pixel* in = reinterpret_cast<const Pixel*>(from);
    Pixel* out = reinterpret_cast<Pixel*>(to);
    for (int i = 0; i < width; ++i, out += Times)
        for (int t = 0; t < Times; ++t)
            out[t] = in[i];
}

template <typename Pixel>
void widen_row(const uint8_t* from, uint8_t* to, int width, int times)
{
    switch (times) {
    case 2: widen_row_by<Pixel, 2>(from, to, width); return;
    case 3: widen_row_by<Pixel, 3>(from, to, width); return;
    case 4: widen_row_by<Pixel, 4>(from, to, width); return;
    }
    const Pixel* in = reinterpret_cast<const Pixel*>(from);
    Pixel* out = reinterpret_cast<Pixel*>(to);
    for (int i = 0; i < width; ++i)
        for (int t = 0; t < times; ++t)
            *out++ = in[i];
}

void widen_row_bytes(const uint8_t* from, uint8_t* to, int width, int times, int bytes)
{
    for (int i = 0; i < width; ++i)
        for (int t = 0; t < times; ++t, to += bytes)
            std::memcpy(to, from + i * bytes, bytes);
}

void paint_borders(SDL_Surface* window, const Scaled& at)
{
    const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
    const int w = at.frame->w * at.times;
    const int h = at.frame->h * at.times;
    SDL_Rect sides[4] = {{0, 0, Uint16(window->w), Uint16(at.y)},
                         {0, Sint16(at.y + h), Uint16(window->w), Uint16(window->h - at.y - h)},
                         {0, Sint16(at.y), Uint16(at.x), Uint16(h)},
                         {Sint16(at.x + w), Sint16(at.y), Uint16(window->w - at.x - w), Uint16(h)}};
    for (SDL_Rect& side : sides)
        if (side.w > 0 && side.h > 0)
            SDL_FillRect(window, &side, black);
}

SDL_Surface* plain_mode(int32_t width, int32_t height, int32_t depth, uint32_t flags)
{
    return video_mode_fits(width, height, depth) ? SDL_SetVideoMode(width, height, depth, flags) : nullptr;
}

bool scaled_in_a_window(const std::optional<WindowScale>& scale)
{
    return scale && scale->times > 1 && !scale->full_screen;
}

SDL_Surface* scaled_mode(int32_t width, int32_t height, int32_t depth, uint32_t flags, WindowScale scale)
{
    // A frame SDL could not hold, or a window too large to count in an int
    // (config.cfg may say anything), is no scaled mode at all.
    constexpr int64_t largest_side = std::numeric_limits<int32_t>::max() / largest_window_scale;
    if (!video_mode_fits(width, height, depth) || width > largest_side || height > largest_side)
        return nullptr;
    int window_w = width * scale.times;
    int window_h = height * scale.times;
    flags &= ~Uint32(SDL_FULLSCREEN);
    if (scale.full_screen) {
        // The desktop's own size, so the screen's mode never switches.
        const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
        if (desktop == nullptr || desktop->current_w <= 0 || desktop->current_h <= 0)
            return nullptr;
        window_w = desktop->current_w;
        window_h = desktop->current_h;
        scale.times = whole_scale_within(width, height, window_w, window_h);
        flags |= SDL_FULLSCREEN;
    }
    if (width * scale.times > window_w || height * scale.times > window_h)
        return nullptr;
    SDL_Surface* window = plain_mode(window_w, window_h, depth, flags);
    if (window == nullptr)
        return nullptr;
    const SDL_PixelFormat* format = window->format;
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                                              format->Gmask, format->Bmask, format->Amask);
    if (frame == nullptr)
        return nullptr;
    if (format->palette != nullptr)
        SDL_SetColors(frame, format->palette->colors, 0, format->palette->ncolors);
    scaled = {window, frame, scale.times, (window_w - width * scale.times) / 2, (window_h - height * scale.times) / 2};
    paint_borders(window, scaled);
    return frame;
}

} // namespace

// sdl12-compat scales a window itself, on the graphics card, so there the
// game keeps drawing on the video surface. A player's own hints win.
void prepare_game_screen(std::optional<WindowScale> scale)
{
    if (!scaled_in_a_window(scale) || !on_sdl12_compat())
        return;
    setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(scale->times).c_str(), 0);
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
}

SDL_Surface* open_game_screen(int32_t width, int32_t height, int32_t depth, uint32_t flags,
                              std::optional<WindowScale> scale)
{
    scaled = {};
    if (!scale || (scale->times == 1 && !scale->full_screen) || width <= 0 || height <= 0)
        return plain_mode(width, height, depth, flags);
    if (scaled_in_a_window(scale) && on_sdl12_compat())
        return plain_mode(width, height, depth, flags & ~Uint32(SDL_FULLSCREEN));
    if (SDL_Surface* frame = scaled_mode(width, height, depth, flags, *scale))
        return frame;
    return plain_mode(width, height, depth, flags);
}

void show_game_screen(SDL_Surface* game_screen)
{
    if (scaled.window == nullptr || game_screen != scaled.frame) {
        SDL_Flip(game_screen);
        return;
    }
    if (SDL_LockSurface(scaled.window) == 0) {
        scale_frame(scaled.frame, scaled.window, scaled.times, scaled.x, scaled.y);
        SDL_UnlockSurface(scaled.window);
    }
    // A double-buffered screen hands back the other buffer, whose borders are not yet black.
    if (scaled.window->flags & SDL_DOUBLEBUF)
        paint_borders(scaled.window, scaled);
    SDL_Flip(scaled.window);
}

void close_game_screen()
{
    if (scaled.frame != nullptr)
        SDL_FreeSurface(scaled.frame);
    scaled = {};
}

void scale_frame(SDL_Surface* frame, SDL_Surface* window, int times, int x, int y)
{
    const int bytes = frame->format->BytesPerPixel;
    const size_t row_bytes = size_t(frame->w) * times * bytes;
    const uint8_t* from = static_cast<const uint8_t*>(frame->pixels);
    uint8_t* to = static_cast<uint8_t*>(window->pixels) + size_t(y) * window->pitch + size_t(x) * bytes;
    for (int row = 0; row < frame->h; ++row, from += frame->pitch) {
        uint8_t* first = to;
        switch (bytes) {
        case 4: widen_row<uint32_t>(from, first, frame->w, times); break;
        case 2: widen_row<uint16_t>(from, first, frame->w, times); break;
        case 1: widen_row<uint8_t>(from, first, frame->w, times); break;
        default: widen_row_bytes(from, first, frame->w, times, bytes); break;
        }
        to += window->pitch;
        for (int t = 1; t < times; ++t, to += window->pitch)
            std::memcpy(to, first, row_bytes);
    }
}
