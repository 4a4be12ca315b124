// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel font's cell sizes and its glyph table. The table is generated at
// build time by ledgeshot-art from data/sprites/font.sprites.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int glyph_width = 5;
inline constexpr int glyph_height = 7;   // capitals and digits, down to the line the text stands on
inline constexpr int glyph_descent = 2;  // g, j, p, q and y reach this far below that line
inline constexpr int glyph_rows = glyph_height + glyph_descent;
inline constexpr int glyph_gap = 1;  // empty columns between two letters

// Every printable ASCII character but the space, which is simply empty.
inline constexpr char first_glyph = '!';
inline constexpr char last_glyph = '~';
inline constexpr int font_glyph_count = last_glyph - first_glyph + 1;

// One row per entry, top first; bit 4 is the leftmost column.
using GlyphRows = std::array<uint8_t, glyph_rows>;
extern const GlyphRows font_glyphs[font_glyph_count];

// Pixels from the first letter's left edge to the last one's right edge.
constexpr int text_width(std::string_view text, int scale)
{
    if (text.empty())
        return 0;
    return (static_cast<int>(text.size()) * (glyph_width + glyph_gap) - glyph_gap) * scale;
}
