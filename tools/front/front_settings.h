// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the front end changes: the window size and full screen in the
// player's config.cfg and the volumes in sound.cfg, read with the game's own
// readers and written through the kit's safe writer from the game's own
// tables, every line they do not know kept in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_settings.h"
#include "driver/window_scale.h"

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct VideoChoice {
    WindowSize size;
    int32_t depth = 0;
    uint32_t flags = 0;  // SDL's video flags, full screen among them
    bool full_screen() const;
    void set_full_screen(bool on);
};

// What config.cfg asks of the game; a missing file gives zeros, as the game reads it.
VideoChoice read_video_choice(const std::string& file);

// Writes the choice into the file's lines of the game's keys (a key it lacks
// gets a line at the end, other lines stay as they were) and reads the written
// file back with the game's reader before it replaces the old one, which
// stays as it was on any failure. Empty when fine, else what went wrong.
std::string write_video_choice(const std::string& file, const VideoChoice& choice);

// How the game's window is shown: config.cfg's size and full-screen flag,
// and window.cfg's scale (1 and no file show the frame as it is).
struct WindowShown {
    WindowSize size;
    bool mode_full_screen = false;  // config.cfg's own: the screen's mode switched
    WindowScale scale;
    bool operator==(const WindowShown&) const = default;
};

// What the two files in a folder ask for.
WindowShown read_window_shown(const VideoChoice& video, const std::string& window_file);

// The game as made, 640 x 480, at 1x and each larger whole scale up to 3x
// that fits the desktop, then full screen at the desktop's largest whole
// scale; a player's own choice that is none of these comes first.
std::vector<WindowShown> window_offers(const WindowShown& current, WindowSize desktop);

// True for the offers the front end makes, which it writes window.cfg for;
// a player's own choice leaves window.cfg as it is.
bool offered_by_us(const WindowShown& shown);

// "640 x 480 at 2x", "full screen", "800 x 600 (config.cfg)".
std::string window_label(const WindowShown& shown);

// Writes window.cfg for the scale, read back with the game's reader before
// it replaces the old file, which stays as it was on any failure. Empty when
// fine, else what went wrong.
std::string write_window_scale(const std::string& file, const WindowScale& scale);

// Writes both volumes the same way, read back with the game's reader before the file
// replaces the old one, which stays as it was on any failure. Empty when
// fine, else what went wrong.
std::string write_sound_volumes(const std::string& file, const SoundVolumes& volumes);

// A volume one step up or down, held within 0..10: a step past the end
// never jumps from silent to full.
int32_t stepped_volume(int32_t volume, int step);
