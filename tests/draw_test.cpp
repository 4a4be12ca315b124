// SPDX-License-Identifier: GPL-3.0-or-later
// draw_image's culling and draw_background's sideways tiling, read back from
// the screen's pixels.
#include <cstdint>
#include <vector>

#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "support/game_test.h"
#include "support/graphics_pixels.h"

namespace {

constexpr uint32_t sentinel = 0x123456;
constexpr uint32_t red = 0xff0000;

class DrawTest : public GameTest {
protected:
    SDL_Surface* solid(int w, int h, uint32_t rgb)
    {
        SDL_Surface* surface = make_surface(w, h);
        paint(surface, rgb);
        return surface;
    }

    int coloured_pixels(uint32_t rgb)
    {
        int count = 0;
        for (int y = 0; y < screen->h; ++y)
            for (int x = 0; x < screen->w; ++x)
                count += pixel_at(screen, x, y) == rgb;
        return count;
    }
};

// The pixels of this screen run 4 past the width and height that the cull
// reads, so a picture the cull lets through at the very edge still shows.
TEST_F(DrawTest, CullsOnlyPastTheRightAndBottomEdge)
{
    struct Case { int32_t x, y; bool drawn; };
    const Case cases[] = {
        {20, 5, true},    // x equal to the width still goes to the blit
        {21, 5, false},   // one past is skipped
        {5, 10, true},    // y equal to the height
        {5, 11, false},
    };
    for (const Case& c : cases) {
        use_screen(24, 14);
        paint(screen, sentinel);
        screen->w = 20;
        screen->h = 10;
        draw_image(c.x, c.y, solid(2, 2, red));
        screen->w = 24;
        screen->h = 14;
        EXPECT_EQ(coloured_pixels(red), c.drawn ? 4 : 0) << c.x << "," << c.y;
    }
}

TEST_F(DrawTest, FarOffPicturesDoNotWrapBackOntoTheScreen)
{
    struct Case { int32_t x, y; int visible; };
    const Case cases[] = {
        {-65536, 0, 0},        // would land on 0 in the 16-bit rectangle
        {0, -65536, 0},
        {-65526, 3, 0},        // would land on 10
        {-4, 0, 0},            // wholly left, right edge on 0
        {-3, 0, 1 * 4},        // one column visible
        {2, -3, 4 * 1},        // one row visible
        {-2147483647 - 1, -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        paint(screen, sentinel);
        draw_image(c.x, c.y, solid(4, 4, red));
        EXPECT_EQ(coloured_pixels(red), c.visible) << c.x << "," << c.y;
    }
}

TEST_F(DrawTest, DrawsTheWholePictureWithItsColourKey)
{
    SDL_Surface* picture = solid(3, 2, red);
    paint_pixel(picture, 1, 0, magenta);
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY, magenta);
    paint(screen, sentinel);
    draw_image(10, 20, picture);
    EXPECT_EQ(coloured_pixels(red), 5);
    EXPECT_EQ(pixel_at(screen, 10, 20), red);
    EXPECT_EQ(pixel_at(screen, 11, 20), sentinel);
    EXPECT_EQ(pixel_at(screen, 12, 21), red);
}

TEST_F(DrawTest, MissingPictureOrScreenDrawsNothing)
{
    paint(screen, sentinel);
    draw_image(0, 0, nullptr);
    EXPECT_EQ(coloured_pixels(sentinel), 640 * 480);
    SDL_Surface* picture = solid(4, 4, red);
    screen = nullptr;
    draw_image(0, 0, picture);
}

// The background's column c holds the colour c, so each screen column tells
// which copy covers it.
class BackgroundTest : public DrawTest {
protected:
    static constexpr int width = 400;

    void SetUp() override
    {
        DrawTest::SetUp();
        background_image = make_surface(width, 2);
        for (int c = 0; c < width; ++c)
            for (int y = 0; y < 2; ++y)
                paint_pixel(background_image, c, y, static_cast<uint32_t>(c + 1));
        use_screen(640, 2);
        paint(screen, sentinel);
    }

    // What each screen column shows when copies lie at the given positions.
    static std::vector<uint32_t> expected_columns(const std::vector<int64_t>& copies)
    {
        std::vector<uint32_t> columns(640, sentinel);
        for (int64_t left : copies)
            for (int64_t c = 0; c < width; ++c)
                if (left + c >= 0 && left + c < 640)
                    columns[static_cast<std::size_t>(left + c)] = static_cast<uint32_t>(c + 1);
        return columns;
    }

    std::vector<uint32_t> screen_columns()
    {
        std::vector<uint32_t> columns;
        for (int x = 0; x < 640; ++x)
            columns.push_back(pixel_at(screen, x, 0));
        return columns;
    }
};

TEST_F(BackgroundTest, TilesSidewaysFromTheRemainder)
{
    struct Case { int32_t x; std::vector<int64_t> copies; };
    const std::vector<Case> cases = {
        {0, {0}},
        {1, {1, 1 - width}},
        {-380, {-380}},                 // the gap at the right is left open
        {-381, {-381, width - 381}},
        {width + 1, {1, 1 - width}},
        {-width - 381, {-381, width - 381}},
        {-2147483647 - 1, {-48}},       // remainder of -2^31 by 400
    };
    for (const Case& c : cases) {
        paint(screen, sentinel);
        draw_background(c.x, 0);
        EXPECT_EQ(screen_columns(), expected_columns(c.copies)) << "x = " << c.x;
    }
}

TEST_F(BackgroundTest, NoVerticalTiling)
{
    draw_background(0, -1);
    EXPECT_EQ(pixel_at(screen, 0, 0), 1u);
    EXPECT_EQ(pixel_at(screen, 0, 1), sentinel);
}

TEST_F(BackgroundTest, MissingOrEmptyBackgroundDrawsNothing)
{
    background_image = nullptr;
    draw_background(5, 0);
    background_image = make_surface(0, 2);
    draw_background(5, 0);
    EXPECT_EQ(screen_columns(), expected_columns({}));
}

} // namespace
