// SPDX-License-Identifier: GPL-3.0-or-later
// A plain RGB picture in memory, the few ways the generator paints on one,
// and writing it out as a BMP through SDL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The game keys this colour out of every picture but the title and the background.
inline constexpr Rgb key_colour{255, 0, 255};

struct Canvas {
    int w = 0;
    int h = 0;
    std::vector<Rgb> pixels;

    Canvas() = default;
    Canvas(int width, int height, Rgb fill);
    Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * w + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

void fill_rect(Canvas& canvas, int x, int y, int w, int h, Rgb colour);

// Copies every pixel of src that is not the key colour, clipped to dst.
void stamp(Canvas& dst, const Canvas& src, int x, int y);

// The same, but wrapping round dst's left and right edges, for tiling pictures.
void stamp_wrapped(Canvas& dst, const Canvas& src, int x, int y);

Canvas mirrored(const Canvas& src);
Canvas scaled(const Canvas& src, int factor);

// Mixes a toward b by t in [0, 1].
Rgb blend(Rgb a, Rgb b, double t);

// Writes the BMP that draws fastest on a 32-bit screen
// (bench/picture_formats_bench): with a palette when the picture has at most
// 256 colours, the key colour among them; 32-bit otherwise. False when the
// file cannot be written.
bool save_bmp(const Canvas& canvas, const std::string& path);
