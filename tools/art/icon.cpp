// SPDX-License-Identifier: GPL-3.0-or-later
// Icons through the kit's PNG writer: RGBA rows, the key colour fully
// transparent; and the same cells as an SVG for the scalable size.
#include "icon.h"

#include <cstdio>

#include "png_file.h"
#include "safe_file.h"

namespace {

bool save_png(const Canvas& canvas, const std::string& path)
{
    const auto fill = [&](int y, uint8_t* row) {
        for (int x = 0; x < canvas.w; ++x) {
            const Rgb colour = canvas.at(x, y);
            const bool clear = colour == key_colour;
            row[4 * x] = clear ? 0 : colour.r;
            row[4 * x + 1] = clear ? 0 : colour.g;
            row[4 * x + 2] = clear ? 0 : colour.b;
            row[4 * x + 3] = clear ? 0 : 255;
        }
    };
    const auto write = [&](std::FILE* out) { return write_png_rows(out, canvas.w, canvas.h, true, fill); };
    return write_file_safely(path, write).empty();
}

// One square a cell, a row's run of one colour as one rectangle, drawn with
// crisp edges so that it scales as the pixels do.
bool save_svg(const Canvas& canvas, const std::string& path)
{
    const auto write = [&](std::FILE* out) {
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
                    std::fprintf(out, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n", x,
                                 y, run, colour.r, colour.g, colour.b);
                x += run;
            }
        return std::fputs("</svg>\n", out) >= 0;
    };
    return write_file_safely(path, write).empty();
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
