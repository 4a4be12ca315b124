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
