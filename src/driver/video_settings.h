// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg: the video mode handed unchanged to SDL_SetVideoMode.
#pragma once

#include <cstdint>

extern int32_t video_width;
extern int32_t video_height;
extern int32_t video_depth;
extern uint32_t video_flags;

// Every value back to 0, as at process start.
void reset_video_settings();

// Reads "config.cfg" from the working directory.
void load_video_settings();

// The same from any file; a missing file leaves every value as it was.
void load_video_settings(const char* file_name);

// False for a mode SDL 1.2 cannot hold in memory: a row longer than its
// 16-bit pitch, or a frame of more bytes than its int arithmetic reaches,
// which overflows SDL's own buffer. Any other mode is SDL's to accept or refuse.
bool video_mode_fits(int32_t width, int32_t height, int32_t depth);
