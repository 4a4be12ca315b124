// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sprite sources and painting their grids.
//
//   colour k 1a1c2c        a palette entry: one character, its hex RGB
//   sprite vantu9 2        a picture, each grid cell 2x2 pixels; rows follow, "end" closes
//   part cloud 2           the same, but only for building the scenery
//   glyph A                a font letter; '#' is ink, '.' is empty
//   mirror vantu1 vantu9   a picture that is another one flipped left to right
//
// '.' is always the transparent key colour; "#" starts a comment outside grids.
#include "sprite_source.h"

#include <fstream>
#include <sstream>

namespace {

// Turns text sources into canvases in two passes. The first reads every file in the order given
// into one shared collection of palette entries, raw grids and mirrors; the second paints the
// grids, checks the glyphs and resolves the mirrors into the returned set. Each record keeps the
// place it was declared, so faults found in the second pass can still point at a source line. The
// first fault throws, so no partial set is returned.
constexpr char transparent_cell = '.';
constexpr char glyph_ink = '#';

// A grid as read, its cells still palette characters; `where` is its opening line, not the row at
// fault.
struct Grid {
    std::string name;
    int scale = 1;
    std::vector<std::string> rows;
    std::string where;
};

struct Mirror {
    std::string name;
    std::string of;
    std::string where;
};

struct Sources {
    // Shared by all files: a character given a colour again silently takes the later one, and
    // every grid is painted with that.
    std::map<char, Rgb> palette;
    std::vector<Grid> sprites;
    std::vector<Grid> parts;
    std::vector<Grid> glyphs;
    std::vector<Mirror> mirrors;
};

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw SourceError{where + ": " + what};
}

Rgb parse_hex(const std::string& text, const std::string& where)
{
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        fail(where, "colour must be six hex digits, not '" + text + "'");
    // 1a1c2c becomes 0x1a1c2c; shifting by 16 leaves 1a, shifting by 8 leaves 1a1c, which the cast
    // cuts to 1c, and the last cast keeps 2c.
    const unsigned long value = std::stoul(text, nullptr, 16);
    return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

int parse_scale(const std::string& text, const std::string& where)
{
    constexpr int largest_scale = 16;
    if (text.empty())
        return 1;
    // Capping the text at two digits also keeps stoi from overflowing; 99 gets past here and is
    // refused by the range check below.
    if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 2)
        fail(where, "scale must be a whole number, not '" + text + "'");
    const int scale = std::stoi(text);
    if (scale < 1 || scale > largest_scale)
        fail(where, "scale must lie in 1..16");
    return scale;
}

void read_file(const std::string& path, Sources& sources)
{
    std::ifstream in(path);
    if (!in)
        throw SourceError{path + ": cannot be read"};
    std::string line;
    int number = 0;
    // Points into one of the vectors in `sources`. It stays valid because nothing is appended to
    // them until "end" clears it.
    Grid* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = path + ":" + std::to_string(number);
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        // Inside a grid every line is a row, so this comes before the comment check: a row may
        // begin with '#'. Only the first word counts, and a row spelled "end" would close the
        // grid.
        if (open) {
            if (keyword == "end") {
                if (open->rows.empty())
                    fail(where, "grid '" + open->name + "' has no rows");
                open = nullptr;
            } else if (keyword.empty()) {
                fail(where, "blank line inside grid '" + open->name + "'");
            } else {
                // The first row sets the width for the rest; paint relies on this when it indexes
                // every row by the first one's size.
                if (!open->rows.empty() && keyword.size() != open->rows.front().size())
                    fail(where, "row is " + std::to_string(keyword.size()) + " wide, grid '" + open->name + "' is "
                                    + std::to_string(open->rows.front().size()));
                open->rows.push_back(keyword);
            }
            continue;
        }
        if (keyword.empty() || keyword.front() == '#')
            continue;
        // `rest` exists to catch a fourth word, so a comment after a complete entry is refused.
        std::string name, extra, rest;
        words >> name >> extra >> rest;
        if (name.empty() || !rest.empty())
            fail(where, "cannot read '" + line + "'");
        if (keyword == "colour") {
            if (name.size() != 1 || name.front() == transparent_cell)
                fail(where, "a colour is named by one character other than '.'");
            sources.palette[name.front()] = parse_hex(extra, where);
        } else if (keyword == "sprite" || keyword == "part" || keyword == "glyph") {
            auto& list = keyword == "sprite" ? sources.sprites : keyword == "part" ? sources.parts : sources.glyphs;
            if (keyword == "glyph" && (name.size() != 1 || !extra.empty()))
                fail(where, "a glyph is one character and has no scale");
            list.push_back({name, parse_scale(extra, where), {}, where});
            open = &list.back();
        } else if (keyword == "mirror") {
            if (extra.empty())
                fail(where, "mirror needs the picture it flips");
            sources.mirrors.push_back({name, extra, where});
        } else {
            fail(where, "unknown keyword '" + keyword + "'");
        }
    }
    if (open)
        fail(open->where, "grid '" + open->name + "' has no end");
}

Canvas paint(const Grid& grid, const std::map<char, Rgb>& palette)
{
    // Needs at least one row, which read_file ensures before it accepts "end". Cells left as '.'
    // keep the key colour filled in here.
    Canvas canvas(static_cast<int>(grid.rows.front().size()), static_cast<int>(grid.rows.size()), key_colour);
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x) {
            const char cell = grid.rows[y][x];
            if (cell == transparent_cell)
                continue;
            const auto colour = palette.find(cell);
            if (colour == palette.end())
                fail(grid.where, "grid '" + grid.name + "' uses '" + std::string(1, cell) + "', not in the palette");
            canvas.at(x, y) = colour->second;
        }
    // Painted at one pixel per cell first, then enlarged: a 10 by 12 grid at scale 2 gives 20 by
    // 24.
    return scaled(canvas, grid.scale);
}

}  // namespace

SpriteSet read_sprite_sources(const std::vector<std::string>& paths)
{
    Sources sources;
    for (const auto& path : paths)
        read_file(path, sources);

    // Grids are painted only once every file is read, so a palette may sit in any file.
    SpriteSet set;
    for (const auto& grid : sources.sprites)
        if (!set.pictures.emplace(grid.name, paint(grid, sources.palette)).second)
            fail(grid.where, "picture '" + grid.name + "' is defined twice");
    for (const auto& grid : sources.parts)
        if (!set.parts.emplace(grid.name, paint(grid, sources.palette)).second)
            fail(grid.where, "part '" + grid.name + "' is defined twice");
    for (const auto& glyph : sources.glyphs) {
        for (const auto& row : glyph.rows)
            if (row.find_first_not_of(std::string{glyph_ink, transparent_cell}) != std::string::npos)
                fail(glyph.where, "glyph rows hold only '#' and '.'");
        if (!set.glyphs.emplace(glyph.name.front(), glyph.rows).second)
            fail(glyph.where, "glyph '" + glyph.name + "' is defined twice");
    }
    // Resolved in reading order after all sprites, so a mirror may flip an earlier mirror but not
    // a later one. Parts cannot be mirrored, as only pictures are searched.
    for (const auto& mirror : sources.mirrors) {
        const auto of = set.pictures.find(mirror.of);
        if (of == set.pictures.end())
            fail(mirror.where, "no picture '" + mirror.of + "' to mirror");
        if (!set.pictures.emplace(mirror.name, mirrored(of->second)).second)
            fail(mirror.where, "picture '" + mirror.name + "' is defined twice");
    }
    return set;
}
