// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg: the video mode handed unchanged to SDL_SetVideoMode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

extern int32_t video_width;
extern int32_t video_height;
extern int32_t video_depth;
extern uint32_t video_flags;

// config.cfg's keys in the order a token is compared with them, read and
// written from this one table: a key with a value takes the next token into
// it, a flag key ORs its flag in (SDL 1.2's values, spelled out so this
// header needs no SDL).
struct VideoKey {
    std::string_view name;
    int32_t* value;  // null for a flag key
    uint32_t flag;
};
inline constexpr std::array<VideoKey, 9> video_keys{{
    {"xres", &video_width, 0},
    {"yres", &video_height, 0},
    {"depth", &video_depth, 0},
    {"sdl_hwsurface", nullptr, 0x00000001u},
    {"sdl_swsurface", nullptr, 0u},
    {"sdl_doublebuf", nullptr, 0x40000000u},
    {"sdl_fullscreen", nullptr, 0x80000000u},
    {"sdl_hwaccel", nullptr, 0x00000100u},
    {"sdl_hwpalette", nullptr, 0x20000000u},
}};

// Every value back to 0, as at process start.
void reset_video_settings();

// Reads "config.cfg" from the working directory.
void load_video_settings();

// The same from any file; a missing file leaves every value as it was.
void load_video_settings(const char* file_name);

// config.cfg's text for the values above, made from old_text (what the file
// holds now) with its other lines kept in place (settings_text.h). The game
// itself never writes it; the front end's Settings does.
std::string video_settings_text(std::string_view old_text);

// False for a mode SDL 1.2 cannot hold in memory: a row longer than its
// 16-bit pitch, or a frame of more bytes than its int arithmetic reaches,
// which overflows SDL's own buffer. Any other mode is SDL's to accept or refuse.
bool video_mode_fits(int32_t width, int32_t height, int32_t depth);
