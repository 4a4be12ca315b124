// SPDX-License-Identifier: GPL-3.0-or-later
// Icons through the kit's PNG writer: RGBA rows, the key colour fully transparent.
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
    return true;
}
