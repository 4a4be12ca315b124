// SPDX-License-Identifier: GPL-3.0-or-later
// window.cfg and the scaled window: the reader's choices and refusals, the
// written text read back the same, and frames copied in whole pixels.
#include "driver/scaled_window.h"
#include "driver/window_scale.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/tokens.h"
#include "support/scratch_files.h"

namespace {

using Scale = std::optional<WindowScale>;

TEST(WindowScaleFile, ReadsTimesOrFullAndIgnoresWhatItDoesNotKnow)
{
    // No value means the file made no usable choice; a full window comes with times set to 1. An
    // unknown token such as "# mine" takes no value with it, otherwise it would swallow the
    // "scale" that follows and shift every later pair.
    const struct {
        const char* text;
        Scale scale;
    } cases[] = {
        {"scale,2\n", WindowScale{2, false}},
        {" Scale ,3", WindowScale{3, false}},  // a key as config.cfg's: spaces trimmed, case lowered
        {"scale\n4\n", WindowScale{4, false}},
        {"scale,full\n", WindowScale{1, true}},
        {"SCALE,Full\n", WindowScale{1, true}},
        {"# mine\nscale,2\nscale,full\n", WindowScale{1, true}},  // the last one counts
        {"scale,2.5\n", WindowScale{2, false}},                    // halves to even, as every value
        {"scale,0\n", std::nullopt},
        {"scale,9\n", std::nullopt},
        {"scale,-3\n", std::nullopt},
        {"scale,big\n", std::nullopt},
        {"scale,&x\n", std::nullopt},
        {"scale", std::nullopt},
        {"scale 2\n", std::nullopt},  // a blank is no separator
        {"", std::nullopt},
    };
    ScratchDir dir;
    // Each row overwrites the same window.cfg, so it has to be loaded before the next is written.
    for (const auto& c : cases)
        EXPECT_EQ(load_window_scale(dir.write("window.cfg", c.text).c_str()), c.scale) << c.text;
}

TEST(WindowScaleFile, MissingHugeOrNoFileMeansTheGameAsMade)
{
    ScratchDir dir;
    EXPECT_EQ(load_window_scale((dir.path() / "window.cfg").c_str()), std::nullopt);
    EXPECT_EQ(load_window_scale(dir.path().c_str()), std::nullopt);
    // The valid first line puts the file 8 bytes over the limit. It must not count: a file that is
    // too long is refused whole, not read up to the limit.
    const std::string huge = "scale,2\n" + std::string(optional_settings_limit, '#');
    EXPECT_EQ(load_window_scale(dir.write("window.cfg", huge).c_str()), std::nullopt);
}

TEST(WindowScaleFile, WrittenTextReadsBackAsTheChoiceAndKeepsThePlayersLines)
{
    ScratchDir dir;
    std::vector<WindowScale> choices{{1, true}};
    for (int32_t times = 1; times <= largest_window_scale; ++times)
        choices.push_back({times, false});
    // The old texts cover no scale at all, keys among other lines, a value on its own line and two
    // pairs on one line. As the last scale read wins, an old pair left behind the new one would
    // undo the choice.
    for (const char* old_text : {"", "# mine\n Scale , 3\nscale,full\nlater\n", "scale\n2\n", "scale,2,scale,3"})
        for (const WindowScale& choice : choices) {
            const std::string text = window_scale_text(old_text, choice);
            EXPECT_EQ(load_window_scale(dir.write("window.cfg", text).c_str()), choice) << text;
        }
    // The first scale line takes the new value, the next goes, the rest stay in place.
    EXPECT_EQ(window_scale_text("# mine\n Scale , 3\nscale,full\nlater", {2, false}), "# mine\nscale,2\nlater\n");
    EXPECT_EQ(window_scale_text("", {1, true}), "scale,full\n");
    EXPECT_EQ(window_scale_text("# only a note\n", {3, false}), "# only a note\nscale,3\n");
}

TEST(WindowScaleFile, LargestWholeScaleWithin)
{
    // The tighter side decides, rounded down: 1920 / 640 is 3 but 1080 / 480 is 2.25, so the
    // answer is 2.
    EXPECT_EQ(whole_scale_within(640, 480, 1920, 1080), 2);
    EXPECT_EQ(whole_scale_within(640, 480, 1920, 1440), 3);
    EXPECT_EQ(whole_scale_within(640, 480, 3840, 2160), 4);
    EXPECT_EQ(whole_scale_within(640, 480, 800, 400), 1);  // never below 1
    // A zero width must give 1 as well, not a division by zero.
    EXPECT_EQ(whole_scale_within(0, 480, 1920, 1080), 1);
}

// A frame whose every pixel differs, copied in: each window pixel is the
// frame pixel under it, and nothing outside the scaled frame is touched.
TEST(ScaledFrame, EveryWindowPixelIsTheFramePixelUnderIt)
{
    // The scaled frame is 15 by 9 in a window of 19 by 12. At (2, 1) it leaves a margin on all
    // four sides, so a copy that runs over any edge shows.
    constexpr int w = 5, h = 3, times = 3, x = 2, y = 1;
    for (const int depth : {8, 16, 24, 32}) {
        SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0);
        SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, w * times + 4, h * times + 3, depth, 0, 0, 0, 0);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(window, nullptr);
        const int bytes = frame->format->BytesPerPixel;
        // Joins the bytes in memory order, which suits only comparing pixels of surfaces with the
        // same depth, not reading colours.
        const auto at = [bytes](SDL_Surface* s, int px, int py) {
            const uint8_t* p = static_cast<uint8_t*>(s->pixels) + py * s->pitch + px * bytes;
            uint32_t value = 0;
            for (int b = 0; b < bytes; ++b)
                value = value << 8 | p[b];
            return value;
        };
        // Bytes are filled rather than pixels, so one formula serves every depth. A row has at
        // most 20 bytes, giving 1 to 20, 41 to 60 and 81 to 100: no value repeats, wraps or equals
        // the 0 of the cleared window.
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w * bytes; ++px)
                static_cast<uint8_t*>(frame->pixels)[py * frame->pitch + px] = static_cast<uint8_t>(1 + py * 40 + px);
        SDL_FillRect(window, nullptr, 0);
        scale_frame(frame, window, times, x, y);
        for (int wy = 0; wy < window->h; ++wy)
            for (int wx = 0; wx < window->w; ++wx) {
                // Being inside is settled before dividing, since integer division rounds towards
                // zero: wx = 1 would give (1 - 2) / 3 = 0 and pass for column 0. Inside, (7, 4)
                // maps to frame pixel (1, 1).
                const bool inside = wx >= x && wx < x + w * times && wy >= y && wy < y + h * times;
                const uint32_t want = inside ? at(frame, (wx - x) / times, (wy - y) / times) : 0;
                ASSERT_EQ(at(window, wx, wy), want) << "depth " << depth << " at " << wx << "," << wy;
            }
        SDL_FreeSurface(frame);
        SDL_FreeSurface(window);
    }
}

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0); }
    void TearDown() override
    {
        // Goes before SDL_Quit, which frees the video surface. GoogleTest runs TearDown even when
        // SetUp fails, so this can be called with no screen open.
        close_game_screen();
        SDL_Quit();
    }
};

TEST_F(GameScreenTest, WithoutAScaleTheGameDrawsOnTheVideoSurface)
{
    // A windowed scale of 1 must behave like no scale. The second round opens a screen without
    // closing the first.
    for (const Scale scale : {Scale{}, Scale{WindowScale{1, false}}}) {
        SDL_Surface* screen = open_game_screen(64, 48, 32, 0, scale);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen, SDL_GetVideoSurface());
        EXPECT_EQ(screen->w, 64);
    }
}

TEST_F(GameScreenTest, AScaledWindowShowsTheFrameInWholePixels)
{
    SDL_Surface* screen = open_game_screen(64, 48, 32, 0, WindowScale{2, false});
    ASSERT_NE(screen, nullptr);
    SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_NE(screen, window);
    EXPECT_EQ(screen->w, 64);
    EXPECT_EQ(screen->h, 48);
    EXPECT_EQ(window->w, 128);
    EXPECT_EQ(window->h, 96);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
    // The frame's last pixel, which at scale 2 covers window columns 126 and 127 and rows 94 and
    // 95.
    SDL_Rect corner{63, 47, 1, 1};
    SDL_FillRect(screen, &corner, SDL_MapRGB(screen->format, 255, 0, 0));
    show_game_screen(screen);
    const auto pixel = [window](int x, int y) {
        // The pitch counts bytes, so it is divided by 4 to step through 32-bit pixels.
        return static_cast<uint32_t*>(window->pixels)[y * window->pitch / 4 + x];
    };
    EXPECT_EQ(pixel(0, 0), SDL_MapRGB(window->format, 0, 0, 255));
    for (const auto& [x, y] : {std::pair{126, 94}, {127, 94}, {126, 95}, {127, 95}})
        EXPECT_EQ(pixel(x, y), SDL_MapRGB(window->format, 255, 0, 0)) << x << "," << y;
    // Column 125 belongs to frame column 62, so it stays pure blue; a smoothing copy would mix in
    // red here.
    EXPECT_EQ(pixel(125, 95), SDL_MapRGB(window->format, 0, 0, 255));
}

// A scaled mode SDL 1.2 could not hold (a row past its 16-bit pitch) falls
// back to the game as made rather than to no window at all.
TEST_F(GameScreenTest, AScaleTooLargeForSdlGivesThePlainMode)
{
    // Scaled by 8, a row would take 10000 * 8 * 4 = 320000 bytes, past the 65535 that 16 bits
    // hold; unscaled it takes 40000 and fits.
    SDL_Surface* screen = open_game_screen(10000, 4, 32, 0, WindowScale{8, false});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
    EXPECT_EQ(screen->w, 10000);
}

}  // namespace
