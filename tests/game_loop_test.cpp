// SPDX-License-Identifier: GPL-3.0-or-later
// The spine on the dummy video driver: which routines a frame runs in each
// mode, when the loops end, and the start-up that finds no video mode.
#include "driver/game_loop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "gameplay/tick.h"
#include "graphics/view.h"
#include "input/keyboard.h"
#include "support/dummy_video.h"
#include "support/game_test.h"
#include "support/sdl_events.h"
#include "support/scratch_files.h"
#include "world/world.h"

namespace {

// Runs first, before any test of this program has started SDL.
TEST(RunGame, WithoutAVideoModeEndsWithOneBeforeLoadingAnything)
{
    use_dummy_video();
    ScratchDir dir;  // no config.cfg: a 0 by 0 mode, which the dummy driver refuses
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    int code = run_game(Clock{nullptr, nullptr});
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(the_player().health, 15);
    EXPECT_EQ(the_player().frame, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "map1.map"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// A verified picture that will not load: the game prints its line on
// standard output, shuts SDL down and ends with 1, before the level is read.
TEST(RunGame, AMissingPicturePrintsItsLineAndEndsWithOne)
{
    use_dummy_video();
    ScratchDir dir;  // a mode the dummy driver takes, and no images folder
    dir.write("config.cfg", "xres,64\nyres,48\ndepth,32\nsdl_swsurface\n");
    const std::string out = (dir.path() / "stdout.txt").string();
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    EXPECT_EXIT(
        {
            if (std::freopen(out.c_str(), "w", stdout) == nullptr)
                std::_Exit(2);
            int code = run_game(Clock{nullptr, nullptr});
            std::exit(SDL_WasInit(SDL_INIT_EVERYTHING) == 0 ? code : 3);
        },
        ::testing::ExitedWithCode(1), "");
    std::filesystem::current_path(previous);
    EXPECT_EQ(read_whole_file(out), "Player bitmap loading Problem!\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "map1.map"));
}

// SDL's dummy driver would overflow its own buffer for this mode.
TEST(RunGame, OversizedModeEndsWithOneLikeARefusedOne)
{
    use_dummy_video();
    ScratchDir dir;
    dir.write("config.cfg", "xres,65536\nyres,16384\ndepth,32\n");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    int code = run_game(Clock{nullptr, nullptr});
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "map1.map"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// A virtual clock whose delays can press Escape after a number of them.
uint32_t now = 0;
std::vector<uint32_t> delays;
std::size_t escape_after_delays = 0;

uint32_t virtual_ticks() { return now; }

void virtual_delay(uint32_t ms)
{
    delays.push_back(ms);
    now += ms;
    if (delays.size() == escape_after_delays) {
        SDL_Event event = key_event(SDLK_ESCAPE);
        SDL_PushEvent(&event);
    }
}

constexpr Clock virtual_clock{virtual_ticks, virtual_delay};

class GameLoopTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(640, 480, 32, 0), nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        GameTest::SetUp();
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored)) {
        }
        now = 5000;
        delays.clear();
        escape_after_delays = 0;
    }

    static void press(SDLKey sym)
    {
        SDL_Event event = key_event(sym);
        SDL_PushEvent(&event);
    }

    // How often each of the three counted routines ran, as long as fewer than ten.
    static std::vector<int32_t> calls()
    {
        return {input_tick.calls, bullet_tick.calls, enemy_tick.calls};
    }
};

} // namespace

TEST_F(GameLoopTest, FramePlacesTheCameraThenRunsTheModeThatHealthChooses)
{
    struct Case {
        int32_t health;
        std::vector<int32_t> calls;  // player input, bullets, enemies
    };
    for (Case c : {Case{15, {2, 2, 2}}, Case{1, {2, 2, 2}}, Case{0, {0, 1, 1}}, Case{-3, {0, 1, 1}}}) {
        reset_ticks();
        the_player() = {};
        the_player().x = 100;
        the_player().y = 170;
        the_player().health = c.health;
        the_player().frame = 1;
        run_frame();
        EXPECT_EQ(calls(), c.calls) << "health " << c.health;
        EXPECT_EQ(camera_x, 220);
        EXPECT_EQ(camera_y, 155);
    }
}

TEST_F(GameLoopTest, EscapeStillHeldWhenTheTitleEndsStopsAfterTheFirstFrame)
{
    the_player().health = 15;
    the_player().frame = 1;
    press(SDLK_ESCAPE);
    press(SDLK_SPACE);
    FramePacer pacer;
    start_pacing(pacer, virtual_clock);
    run_title_loop();
    run_main_loop(pacer, virtual_clock);
    EXPECT_EQ(delays, std::vector<uint32_t>{33});  // the one early pass before the first frame
    EXPECT_EQ(calls(), (std::vector<int32_t>{2, 2, 2}));
}

TEST_F(GameLoopTest, MainLoopRunsPacedFramesUntilEscape)
{
    the_player().health = 15;
    the_player().frame = 1;
    escape_after_delays = 3;
    FramePacer pacer;
    start_pacing(pacer, virtual_clock);
    run_main_loop(pacer, virtual_clock);
    EXPECT_EQ(delays, (std::vector<uint32_t>{33, 33, 33}));
    EXPECT_EQ(calls(), (std::vector<int32_t>{6, 6, 6}));  // three frames of two passes
}

TEST_F(GameLoopTest, LateFirstFrameRunsWithoutWaiting)
{
    the_player().health = 0;
    press(SDLK_ESCAPE);
    FramePacer pacer;
    start_pacing(pacer, virtual_clock);
    now += 500;  // the title was shown for half a second
    run_main_loop(pacer, virtual_clock);
    EXPECT_TRUE(delays.empty());
    EXPECT_EQ(calls(), (std::vector<int32_t>{0, 1, 1}));
}
