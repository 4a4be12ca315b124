// SPDX-License-Identifier: GPL-3.0-or-later
// window.cfg, an addition beside the game: the frame is still drawn at the
// size config.cfg gives, and shown a whole number of times larger, in a
// window or across the whole desktop. Without the file nothing changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char window_scale_file[] = "window.cfg";
inline constexpr int32_t largest_window_scale = 8;

struct WindowScale {
    int32_t times = 1;         // a window this many times the frame's size
    bool full_screen = false;  // the whole desktop instead, at the largest whole scale that fits
    bool operator==(const WindowScale&) const = default;
};

// The choice in file_name; none when the file is missing, is no regular
// file or names no scale the game knows, so the game runs as made.
std::optional<WindowScale> load_window_scale(const char* file_name);

// The file's text for a choice, read back the same by load_window_scale,
// made from old_text (what the file holds now): the first line that is a
// scale alone gets the new one, other such lines go, and every other line
// (a comment, a word the game does not know) stays in its place.
std::string window_scale_text(std::string_view old_text, const WindowScale& scale);

// The largest whole scale at which a frame fits in an area, at least 1.
int32_t whole_scale_within(int32_t frame_w, int32_t frame_h, int32_t area_w, int32_t area_h);
