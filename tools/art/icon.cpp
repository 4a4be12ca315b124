// SPDX-License-Identifier: GPL-3.0-or-later
// Icons through libpng: RGBA rows, the key colour fully transparent; and the
// same cells as an SVG for the scalable size.
#include "icon.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

bool save_png(const Canvas& canvas, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(canvas.w) * 4);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.w), static_cast<png_uint_32>(canvas.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.h; ++y) {
        for (int x = 0; x < canvas.w; ++x) {
            const Rgb colour = canvas.at(x, y);
            const bool clear = colour == key_colour;
            row[4 * x] = clear ? 0 : colour.r;
            row[4 * x + 1] = clear ? 0 : colour.g;
            row[4 * x + 2] = clear ? 0 : colour.b;
            row[4 * x + 3] = clear ? 0 : 255;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// One square a cell, a row's run of one colour as one rectangle, drawn with
// crisp edges so that it scales as the pixels do.
bool save_svg(const Canvas& canvas, const std::string& path)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                 "shape-rendering=\"crispEdges\">\n",
                 canvas.w * 16, canvas.h * 16, canvas.w, canvas.h);
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w;) {
            const Rgb colour = canvas.at(x, y);
            int run = 1;
            while (x + run < canvas.w && canvas.at(x + run, y) == colour)
                ++run;
            if (colour != key_colour)
                std::fprintf(out, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n", x, y,
                             run, colour.r, colour.g, colour.b);
            x += run;
        }
    std::fputs("</svg>\n", out);
    return std::fclose(out) == 0;
}

}  // namespace

bool write_icons(const SpriteSet& art, const std::string& output_dir)
{
    const auto part = art.parts.find("icon");
    if (part == art.parts.end())
        throw SourceError{"the sources have no part 'icon'"};
    const Canvas& icon = part->second;
    for (const int size : icon_sizes) {
        if (icon.w != icon.h || size % icon.w != 0)
            throw SourceError{"the icon must be square and divide " + std::to_string(size) + " pixels"};
        if (!save_png(scaled(icon, size / icon.w), output_dir + "/ledgeshot-" + std::to_string(size) + ".png"))
            return false;
    }
    return save_svg(icon, output_dir + "/ledgeshot.svg");
}
