// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's canvas: boxes and frames cut to the surface wherever they lie, and
// the lettering: every glyph as the font source draws it, the width it
// reports, clipping at the surface's edges and characters it lacks; and
// text wrapped to a window's width.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "canvas.h"
#include "support/pixel_reader.h"

namespace {

constexpr Colour ink{250, 200, 40};

struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, int depth = 32) : s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0)) {}
    ~Surface() { SDL_FreeSurface(s); }
    Uint32 at(int x, int y) const { return raw_pixel(s, x, y); }
    Uint32 ink_value() const { return SDL_MapRGB(s->format, ink.r, ink.g, ink.b); }
    // The inked pixels as rows of '#' and '.'.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < s->h; ++y) {
            rows.emplace_back();
            for (int x = 0; x < s->w; ++x) rows.back() += at(x, y) == ink_value() ? '#' : '.';
        }
        return rows;
    }
    int inked() const {
        int count = 0;
        for (const auto& row : picture()) count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return count;
    }
};

std::map<char, std::vector<std::string>> font_source() {
    std::map<char, std::vector<std::string>> glyphs;
    std::ifstream in(LEDGESHOT_FONT_SOURCE);
    std::string word, name;
    while (in >> word)
        if (word == "glyph" && in >> name)
            for (std::string row; in >> row && row != "end";) glyphs[name.front()].push_back(row);
    return glyphs;
}

std::vector<std::string> scaled_up(const std::vector<std::string>& rows, int scale) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::string wide;
        for (const char cell : row) wide += std::string(scale, cell);
        for (int i = 0; i < scale; ++i) out.push_back(wide);
    }
    return out;
}

// Far-off corners must be cut before they become an SDL_Rect's 16-bit ones,
// or they would wrap round onto the surface.
TEST(Canvas, BoxesAndFramesAreCutToTheSurfaceWhereverTheyLie) {
    struct Case {
        const char* name;
        void (*draw)(SDL_Surface*);
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {"box inside", [](SDL_Surface* s) { fill_box(s, 1, 1, 2, 1, ink); }, {"......", ".##...", "......", "......"}},
        {"box over the edges", [](SDL_Surface* s) { fill_box(s, -3, 2, 20, 9, ink); }, {"......", "......", "######", "######"}},
        {"box far off", [](SDL_Surface* s) { fill_box(s, INT32_MAX + int64_t{65536}, 0, 4, 4, ink); }, {"......", "......", "......", "......"}},
        {"box beyond 16 bits left", [](SDL_Surface* s) { fill_box(s, -65536, 0, 65538, 1, ink); }, {"##....", "......", "......", "......"}},
        {"empty box", [](SDL_Surface* s) { fill_box(s, 2, 2, 0, 3, ink); }, {"......", "......", "......", "......"}},
        {"frame just outside", [](SDL_Surface* s) { outline_box(s, 2, 1, 2, 2, ink, 1); }, {".####.", ".#..#.", ".#..#.", ".####."}},
        {"thick frame cut", [](SDL_Surface* s) { outline_box(s, 0, 2, 3, 5, ink, 2); }, {"#####.", "#####.", "...##.", "...##."}},
        {"frame round nothing", [](SDL_Surface* s) { outline_box(s, 2, 1, 0, 0, ink, 1); }, {".##...", ".##...", "......", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(6, 4);
        c.draw(surface.s);
        EXPECT_EQ(surface.picture(), c.picture);
    }
}

// Each pixel of the small picture is the one under its centre, on every
// depth, and nothing shrinks to no pixels at all.
TEST(Canvas, ShrinkingTakesThePixelUnderEachCentre) {
    struct Case {
        int depth;
        double scale;
        std::vector<std::string> picture;
    };
    const Case cases[] = {
        {32, 0.5, {"#..", "..."}},
        {24, 0.5, {"#..", "..."}},
        {16, 0.5, {"#..", "..."}},
        {32, 1.0, {"......", ".#....", "......", "......"}},
        {32, 0.01, {"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + " bits at " + std::to_string(c.scale));
        Surface big(6, 4, c.depth);
        fill_box(big.s, 1, 1, 1, 1, ink);  // under the first centre when halved
        fill_box(big.s, 0, 0, 1, 1, Colour{9, 9, 9});
        const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> small(shrunk(big.s, c.scale), SDL_FreeSurface);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->format->BitsPerPixel, c.depth);
        std::vector<std::string> picture;
        for (int y = 0; y < small->h; ++y) {
            picture.emplace_back();
            for (int x = 0; x < small->w; ++x) picture.back() += raw_pixel(small.get(), x, y) == big.ink_value() ? '#' : '.';
        }
        EXPECT_EQ(picture, c.picture);
    }
}

TEST(Lettering, EveryPrintableCharacterIsDrawnAsTheFontSourceShowsIt) {
    const auto source = font_source();
    ASSERT_EQ(source.size(), 94u);
    for (char letter = '!'; letter <= '~'; ++letter) {
        // A letter without a descender leaves the rows below the line empty.
        std::vector<std::string> rows = source.at(letter);
        rows.resize(glyph_rows, std::string(glyph_width, '.'));
        for (const int scale : {1, 3}) {
            Surface surface(glyph_width * scale, glyph_rows * scale);
            draw_text(surface.s, std::string(1, letter), 0, 0, ink, scale);
            EXPECT_EQ(surface.picture(), scaled_up(rows, scale)) << "glyph " << letter << " scale " << scale;
        }
    }
}

// g, j, p, q and y reach below the line the text stands on, and nothing
// else does. The sheet of every character, and of the menus' words at both
// sizes, is saved where LEDGESHOT_LETTERING_SHEET says, to be looked at.
TEST(Lettering, OnlyTheDescendersReachBelowTheLine) {
    const std::string descenders = "gjpqy";
    for (char letter = '!'; letter <= '~'; ++letter) {
        Surface surface(glyph_width, glyph_rows);
        SDL_FillRect(surface.s, nullptr, 0);
        draw_text(surface.s, std::string(1, letter), 0, 0, ink, 1);
        bool below = false;
        for (int y = glyph_height; y < glyph_rows; ++y)
            for (int x = 0; x < glyph_width; ++x) below = below || surface.at(x, y) == surface.ink_value();
        EXPECT_EQ(below, descenders.find(letter) != std::string::npos) << "glyph " << letter;
    }

    std::string all;
    for (char letter = '!'; letter <= '~'; ++letter) all += letter;
    const std::vector<std::pair<std::string, int>> lines{
        {all.substr(0, 47), 2}, {all.substr(47), 2}, {"Ledgeshot: quit the game, jump, Keys, Settings", 2},
        {"Frog Meadow  Bird Cliffs  Crate Fort  Iron Heights  0123456789", 1},
        {"Frogs leap from the grass; a stair up the cliffs, with birds bobbing over every step.", 1}};
    Surface sheet(600, 8 + static_cast<int>(lines.size()) * 26);
    SDL_FillRect(sheet.s, nullptr, SDL_MapRGB(sheet.s->format, 16, 20, 48));
    int y = 6;
    for (const auto& [text, scale] : lines) {
        draw_text(sheet.s, text, 6, y, ink, scale);
        y += 26;
    }
    if (const char* file = std::getenv("LEDGESHOT_LETTERING_SHEET")) {
        EXPECT_EQ(SDL_SaveBMP(sheet.s, file), 0);
    }
}

TEST(Lettering, LettersAdvanceByACellAndAGapAndTheWidthEndsAtTheLastInk) {
    EXPECT_EQ(text_width("", 2), 0);
    EXPECT_EQ(text_width("A", 1), 5);
    EXPECT_EQ(text_width("AB", 2), 22);
    EXPECT_EQ(text_height(3), 21);

    // "I I" at scale 2: the stems of the two I's sit two cells apart.
    Surface surface(text_width("I I", 2), text_height(2));
    draw_text(surface.s, "I I", 0, 0, ink, 2);
    const auto rows = surface.picture();
    EXPECT_EQ(rows[4], std::string("....##....") + std::string(14, '.') + "....##....");
    // The last letter's right column is inside the reported width.
    Surface wide(text_width("-", 1), 7);
    draw_text(wide.s, "-", 0, 0, ink, 1);
    EXPECT_EQ(wide.picture()[3], "#####");
}

TEST(Lettering, TextOffTheSurfaceIsClippedOnEveryDepth) {
    for (const int depth : {16, 32}) {
        Surface surface(8, 8, depth);
        draw_text(surface.s, "#", -3, -3, ink, 1);  // only the lower right of the glyph lands
        const auto rows = surface.picture();
        const std::vector<std::string> corner{"#.......", "##......", "#.......", "#.......", "........",
                                              "........", "........", "........"};
        EXPECT_EQ(rows, corner) << depth;
        // Far away, including where a 16-bit rectangle corner would wrap round.
        Surface blank(8, 8, depth);
        for (const int far : {INT_MIN / 2, -70000, 65536, 32768, 9})
            draw_text(blank.s, "@@@@", far, far, ink, 2);
        EXPECT_EQ(blank.inked(), 0) << depth;
    }
}

TEST(Lettering, SpacesAreEmptyAndMissingCharactersShowAsQuestionMarks) {
    Surface with_space(text_width(" ", 1), 7);
    draw_text(with_space.s, " ", 0, 0, ink, 1);
    EXPECT_EQ(with_space.inked(), 0);

    Surface question(5, 7), control(5, 7), high(5, 7);
    draw_text(question.s, "?", 0, 0, ink, 1);
    draw_text(control.s, "\t", 0, 0, ink, 1);
    draw_text(high.s, "\xe9", 0, 0, ink, 1);
    EXPECT_EQ(control.picture(), question.picture());
    EXPECT_EQ(high.picture(), question.picture());
}

}  // namespace

TEST(Wrapped, BreaksAtSpacesOrAfterSlashesAndCutsOnlyWhatCannotBreak) {
    using Lines = std::vector<std::string>;
    const std::tuple<const char*, size_t, Lines> cases[] = {
        {"", 10, {}},
        {"   ", 10, {}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 13, {"one two three"}},
        {"one two  three", 3, {"one", "two", "thr", "ee"}},
        {"a /very/long/path/x ok", 8, {"a /very/", "long/", "path/x", "ok"}},
        {"/abcdefghij", 4, {"/abc", "defg", "hij"}},
        {"x", 0, {"x"}},
    };
    for (const auto& [text, width, lines] : cases)
        EXPECT_EQ(wrapped(text, width), lines) << '"' << text << "\" at " << width;
}
