// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the glyph table: one row of bits per glyph row, bit 4 the leftmost column.
#include "font_table.h"

#include <cstdio>

#include "font.h"
#include "safe_file.h"

namespace {

// Checks the font in a SpriteSet, builds the whole table as text in memory, then hands that to the
// safe writer. Bad or absent glyphs throw before the output is touched, while a failed write comes
// back as false. Each row string becomes one hex literal, the first cell ending in the highest
// bit: "#...#" gives 10001 in binary, so 0x11.
std::string row_bits(const std::string& row)
{
    unsigned bits = 0;
    for (const char cell : row)
        bits = bits << 1 | (cell == '#' ? 1u : 0u);
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", bits);
    return text;
}

}  // namespace

bool write_font_table(const SpriteSet& art, const std::string& path)
{
    for (const auto& [letter, rows] : art.glyphs) {
        const std::string name(1, letter);
        if (letter < first_glyph || letter > last_glyph)
            throw SourceError{"glyph '" + name + "' is not a printable character"};
        // The row count is tested first, so front() is reached only once it has matched.
        if ((rows.size() != glyph_height && rows.size() != glyph_rows) || rows.front().size() != glyph_width)
            throw SourceError{"glyph '" + name + "' is not " + std::to_string(glyph_width) + "x"
                              + std::to_string(glyph_height) + " (or " + std::to_string(glyph_rows)
                              + " rows with a descender)"};
    }
    std::string text = "// Made by ledgeshot-art from the font in data/sprites; edit the sprites, not this file.\n"
                       "#include \"font.h\"\n\n"
                       "const GlyphRows font_glyphs[font_glyph_count] = {\n";
    // Walks the character range, not the map, so entries follow character order and a gap throws.
    for (char letter = first_glyph; letter <= last_glyph; ++letter) {
        const auto glyph = art.glyphs.find(letter);
        if (glyph == art.glyphs.end())
            throw SourceError{"the font has no glyph '" + std::string(1, letter) + "'"};
        text += "    {";
        // Glyphs without a descender are padded with 0x00 up to glyph_rows.
        for (size_t row = 0; row < glyph_rows; ++row)
            text += (row < glyph->second.size() ? row_bits(glyph->second[row]) : "0x00")
                    + (row + 1 == glyph_rows ? "" : ", ");
        text += "},  // ";
        // A backslash ending a // comment would join the next line to it and swallow the next
        // glyph.
        text += letter == '\\' ? std::string("backslash") : std::string(1, letter);
        text += "\n";
    }
    text += "};\n";
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    return write_file_safely(path, write).empty();
}
