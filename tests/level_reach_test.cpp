// SPDX-License-Identifier: GPL-3.0-or-later
// The reach analysis on small levels: a staircase, a ledge just beyond a
// jump, a wall taller than a jump on the floor line, and that the search
// hands the game back as it found it.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "input/key_bindings.h"
#include "level_reach.h"
#include "support/game_test.h"
#include "world/world.h"

namespace {

// With a 48-pixel character on the floor line (feet at 218), the highest
// ledge top that a jump from the floor lands on.
constexpr int32_t highest_top_from_the_floor = 71;
constexpr int32_t ground = floor_y + 48;

constexpr int32_t ledge = 1;  // 128 x 24
constexpr int32_t block = 2;  // 64 x 32, a crate to hop over
constexpr int32_t wall = 3;   // 32 x 200: on the floor line its top is far above a jump

class LevelReachTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (int i = 1; i <= 16; ++i)
            player_images[i] = make_surface(32, 48);
        platform_images[ledge] = make_surface(128, 24);
        platform_images[block] = make_surface(64, 32);
        platform_images[wall] = make_surface(32, 200);
    }

    int32_t slot = 0;
    int32_t place(int32_t x, int32_t y, int32_t image)
    {
        platforms[++slot] = {x, y, image};
        return slot;
    }
    int32_t stand_on_floor(int32_t x, int32_t image) { return place(x, ground - platform_images[image]->h, image); }
};

TEST_F(LevelReachTest, EveryStepOfAStaircaseIsReachableAndALedgeFarAboveIsNot)
{
    place(200, 120, ledge);
    place(420, 40, ledge);
    place(640, -40, ledge);
    place(860, -120, ledge);
    int32_t far_above = place(1080, -600, ledge);
    LevelReach reach = find_level_reach();
    EXPECT_TRUE(reach.complete);
    EXPECT_EQ(reach.reachable, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(reach.unreachable, (std::vector<int32_t>{far_above}));
    ASSERT_EQ(reach.floor.size(), 1u);
    EXPECT_TRUE(reach.floor[0].open_left && reach.floor[0].open_right);
    EXPECT_TRUE(reach.walls.empty());
}

TEST_F(LevelReachTest, ALedgeOnePixelAboveTheJumpsReachIsNotReachable)
{
    for (auto [top, reachable] :
         {std::pair{highest_top_from_the_floor, true}, std::pair{highest_top_from_the_floor - 1, false}}) {
        reset_world();
        slot = 0;
        place(200, top, ledge);
        LevelReach reach = find_level_reach();
        EXPECT_EQ(reach.reachable.size(), reachable ? 1u : 0u) << "ledge top at y " << top;
    }
}

TEST_F(LevelReachTest, AWallTallerThanAJumpCutsTheFloorLineUntilALedgeLeadsOver)
{
    stand_on_floor(100, block);  // hopped over: no wall
    int32_t tall = stand_on_floor(600, wall);
    LevelReach cut = find_level_reach();
    EXPECT_EQ(cut.unreachable, (std::vector<int32_t>{tall}));
    ASSERT_FALSE(cut.floor.empty());
    EXPECT_LT(cut.floor.back().right, 600);
    EXPECT_FALSE(cut.floor.back().open_right);
    EXPECT_TRUE(cut.walls.empty());  // nothing leads on, so there is no floor beyond to count

    place(300, 120, ledge);
    place(470, 40, ledge);  // a jump from here clears the wall
    LevelReach over = find_level_reach();
    EXPECT_TRUE(over.unreachable.empty());  // the ledge leads onto the wall's top too
    ASSERT_EQ(over.walls.size(), 1u);
    EXPECT_LT(over.walls[0].left, 600);
    EXPECT_GT(over.walls[0].right, 600);
    EXPECT_EQ(over.walls[0].platforms, (std::vector<int32_t>{tall}));
    EXPECT_TRUE(over.floor.back().open_right);
}

TEST_F(LevelReachTest, HandsThePlayerTheTickAndTheKeysBackAsTheyWere)
{
    place(200, 120, ledge);
    Player& player = the_player();
    player = {7, 9, 1.5f, 1, 1, 3, 0, 12, 40};
    input_tick.calls = 4;
    key_right = 275;
    key_left = 276;
    key_jump = 273;
    key_fire = 32;
    find_level_reach();
    EXPECT_EQ(player.x, 7);
    EXPECT_EQ(player.y, 9);
    EXPECT_EQ(player.vy, 1.5f);
    EXPECT_EQ(player.frame, 3);
    EXPECT_EQ(player.health, 12);
    EXPECT_EQ(input_tick.calls, 4);
    EXPECT_EQ(key_right, 275);
    EXPECT_EQ(key_left, 276);
    EXPECT_EQ(key_jump, 273);
    EXPECT_EQ(key_fire, 32);
}

}  // namespace
