// SPDX-License-Identifier: GPL-3.0-or-later
// The health bar's two rectangles and the score's digits, read back from the screen.
#include <cstdint>

#include "graphics/hud.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "support/game_test.h"
#include "support/graphics_pixels.h"
#include "support/int32_limits.h"

namespace {

constexpr uint32_t sentinel = 0x123456;
constexpr uint32_t blue = 0x0000ff;
constexpr uint32_t white = 0xffffff;

class HudTest : public GameTest {
protected:
    // Rows of the bar's column x = 50 from y = 0, each as its colour.
    struct Column { int white = 0, blue = 0, first_white = -1, first_blue = -1; };

    Column bar_column()
    {
        Column column;
        for (int y = 0; y < screen->h; ++y) {
            const uint32_t p = pixel_at(screen, 50, y);
            if (p == white && column.white++ == 0)
                column.first_white = y;
            if (p == blue && column.blue++ == 0)
                column.first_blue = y;
        }
        return column;
    }
};

TEST_F(HudTest, HealthBarHeights)
{
    struct Case { int screen_h; int32_t health; int white, blue; };
    const Case cases[] = {
        {480, 15, 0, 310},           // full health: all blue
        {480, 7, 165, 145},          // 310 * 8 / 15 = 165.33
        {480, 1, 289, 21},           // 310 * 14 / 15 = 289.33
        {480, 0, 310, 0},            // all white
        {480, -15, 455, 0},          // twice as tall, clipped at the bottom
        {480, int32_min, 455, 0},    // worked out wide, no wrap
        {480, 16, 0, 310},           // a negative white height is no height
        {480, int32_max, 0, 310},
        {170, 0, 0, 0},              // no bar at all
        {100, 15, 0, 0},             // under 170 high: nothing, not a wrapped bar
        {100, -1000, 0, 0},
    };
    for (const Case& c : cases) {
        use_screen(64, c.screen_h);
        paint(screen, sentinel);
        draw_health_bar(c.health);
        const Column column = bar_column();
        EXPECT_EQ(column.white, c.white) << c.screen_h << " high, health " << c.health;
        EXPECT_EQ(column.blue, c.blue) << c.screen_h << " high, health " << c.health;
        if (c.white > 0) {
            EXPECT_EQ(column.first_white, 25);
        }
        if (c.blue > 0) {
            EXPECT_EQ(column.first_blue, 25 + c.white);  // blue stays at the bottom
        }
    }
}

TEST_F(HudTest, HealthBarIsFifteenWideAtFifty)
{
    paint(screen, sentinel);
    draw_health_bar(0);
    EXPECT_EQ(pixel_at(screen, 49, 30), sentinel);
    EXPECT_EQ(pixel_at(screen, 50, 30), white);
    EXPECT_EQ(pixel_at(screen, 64, 30), white);
    EXPECT_EQ(pixel_at(screen, 65, 30), sentinel);
    EXPECT_EQ(pixel_at(screen, 50, 24), sentinel);
}

// Digit d is a 3x3 picture of colour d + 1.
class ScoreTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (int d = 0; d < 10; ++d) {
            digit_images[d] = make_surface(3, 3);
            paint(digit_images[d], static_cast<uint32_t>(d + 1));
        }
        paint(screen, sentinel);
    }

    // What lies at each 57-pixel step along row 10 from x = 20: a digit, or -1.
    std::vector<int> digits_shown(int steps)
    {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            const uint32_t p = pixel_at(screen, 20 + 57 * i, 10);
            shown.push_back(p == sentinel ? -1 : static_cast<int>(p) - 1);
        }
        return shown;
    }
};

TEST_F(ScoreTest, DigitsFiftySevenApart)
{
    struct Case { int32_t value; std::vector<int> shown; };
    const std::vector<Case> cases = {
        {0, {0, -1}},
        {1230, {1, 2, 3, 0, -1}},
        {int32_max, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7, -1}},
        {-5, {-1, 5, -1}},  // the sign has no picture but keeps its place
    };
    for (const Case& c : cases) {
        paint(screen, sentinel);
        draw_score(c.value, 20, 10);
        EXPECT_EQ(digits_shown(static_cast<int>(c.shown.size())), c.shown) << c.value;
    }
    EXPECT_EQ(pixel_at(screen, 19, 10), sentinel);
}

TEST_F(ScoreTest, MissingDigitPictureLeavesItsPlaceEmpty)
{
    digit_images[2] = nullptr;
    draw_score(1230, 20, 10);
    EXPECT_EQ(digits_shown(4), (std::vector<int>{1, -1, 3, 0}));
}

TEST_F(ScoreTest, FarRightStartDoesNotOverflow)
{
    draw_score(int32_min, int32_max - 100, 10);
    EXPECT_EQ(pixel_at(screen, 0, 10), sentinel);
}

} // namespace
