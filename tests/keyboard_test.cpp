// SPDX-License-Identifier: GPL-3.0-or-later
// poll_key against SDL's real event queue on the dummy video driver.
#include "input/actions.h"
#include "input/keyboard.h"
#include "support/sdl_events.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/dummy_video.h"

namespace {

// Pushes events onto SDL's queue and checks what poll_key then reports, -1 for down and 0 for up.
// A poll first applies all waiting events to the key_state table, then looks up the code it was
// asked for. One video surface serves the whole suite, so SetUp empties both the queue and the
// table to keep tests from seeing each other's keys.
class KeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to come before SDL_Init, which picks the video driver as it starts the video
        // subsystem.
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 32, 0), nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored)) {
        }
        key_state = {};
    }

    // SDL_PushEvent returns 0 once the event is queued. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
};

} // namespace

TEST_F(KeyboardTest, KeysAreDownFromTheirPressToTheirRelease)
{
    push(key_event(static_cast<SDLKey>(275)));
    EXPECT_EQ(poll_key(275), -1);
    EXPECT_EQ(poll_key(275), -1);  // held: nothing new on the queue
    EXPECT_EQ(poll_key(276), 0);
    push(key_event(static_cast<SDLKey>(275), false));
    EXPECT_EQ(poll_key(275), 0);
}

TEST_F(KeyboardTest, PressAndReleaseBetweenPollsIsNeverSeen)
{
    // The first poll applies all three events in order: z goes to -1 and back to 0 before its
    // entry is read.
    push(key_event(static_cast<SDLKey>('z')));
    push(key_event(static_cast<SDLKey>('z'), false));
    push(key_event(static_cast<SDLKey>('x')));
    EXPECT_EQ(poll_key('z'), 0);
    EXPECT_EQ(key_state['x'], -1);  // one poll took every event
    SDL_Event left;
    EXPECT_EQ(SDL_PollEvent(&left), 0);
}

TEST_F(KeyboardTest, MouseButtonsShareTheTableAboveThreeHundredTwenty)
{
    // Button n is kept at 320 + n, so buttons 1 and 3 set 321 and 323 and leave 322 up.
    push(mouse_button_event(1));
    push(mouse_button_event(3));
    EXPECT_EQ(poll_key(321), -1);
    EXPECT_EQ(poll_key(323), -1);
    EXPECT_EQ(poll_key(322), 0);
    push(mouse_button_event(1, false));
    EXPECT_EQ(poll_key(321), 0);
    EXPECT_EQ(poll_key(323), -1);
}

TEST_F(KeyboardTest, MotionSetsAllFourDirectionsFromTheLastMove)
{
    struct Case { Sint16 xrel, yrel; int16_t left, right, up, down; };
    for (Case c : {Case{-3, 2, -1, 0, 0, -1}, Case{5, -1, 0, -1, -1, 0}, Case{0, 0, 0, 0, 0, 0},
                   Case{-32768, 32767, -1, 0, 0, -1}}) {
        // A motion overwrites all four entries, so the move of 0, 0 clears the right and up that
        // 5, -1 had set. A negative yrel means up.
        push(mouse_motion_event(0, 0, c.xrel, c.yrel));
        EXPECT_EQ(poll_key(mouse_left_code), c.left) << c.xrel;
        EXPECT_EQ(poll_key(mouse_right_code), c.right) << c.xrel;
        EXPECT_EQ(poll_key(mouse_up_code), c.up) << c.yrel;
        EXPECT_EQ(poll_key(mouse_down_code), c.down) << c.yrel;
    }
}

TEST_F(KeyboardTest, CloseRequestAndOtherEventsChangeNothing)
{
    push(key_event(static_cast<SDLKey>(key_escape)));
    push(plain_event(SDL_QUIT));
    push(plain_event(SDL_ACTIVEEVENT));
    push(plain_event(SDL_VIDEOEXPOSE));
    EXPECT_EQ(poll_key(key_space), 0);
    EXPECT_EQ(poll_key(key_escape), -1);
    // Counts the whole table, so a stray mark from the other events would be found at whatever
    // code it landed.
    int down = 0;
    for (int16_t entry : key_state)
        down += entry != 0;
    EXPECT_EQ(down, 1);
}

TEST_F(KeyboardTest, CodesOutsideTheTableAreUpButStillEmptyTheQueue)
{
    push(key_event(static_cast<SDLKey>(0)));
    // The smallest int32_t is written as a subtraction because the literal 2147483648 does not fit
    // in an int.
    for (int32_t code : {-1, 1025, 2147483647, -2147483647 - 1})
        EXPECT_EQ(poll_key(code), 0) << code;
    EXPECT_EQ(key_state[0], -1);  // a binding of 0 (no input.cfg) is a real code
    EXPECT_EQ(poll_key(1024), 0);
}
