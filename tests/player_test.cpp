// SPDX-License-Identifier: GPL-3.0-or-later
// The player's walking, jumping, firing, gravity and landings on small pictures.
#include <cstdint>
#include <vector>

#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "support/game_test.h"
#include "support/int32_limits.h"
#include "world/world.h"

namespace {

constexpr int32_t right_code = 275;
constexpr int32_t left_code = 276;
constexpr int32_t jump_code = 122;
constexpr int32_t fire_code = 120;


class PlayerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        key_right = right_code;
        key_left = left_code;
        key_jump = jump_code;
        key_fire = fire_code;
        the_player().frame = 1;
        walking_pictures(10, 20);
    }

    // The eight walking pictures; the shooting pose gets a different size
    // so a box taken from it would show.
    void walking_pictures(int w, int h) { walking_pictures(w, h, w, h); }

    void walking_pictures(int left_w, int left_h, int right_w, int right_h)
    {
        for (int frame = 1; frame <= 4; ++frame) {
            player_images[frame] = make_surface(left_w, left_h);
            player_images[8 + frame] = make_surface(right_w, right_h);
        }
        for (int pose : {5, 6, 13, 14})
            player_images[pose] = make_surface(3, 90);
    }

    // A platform in the given slot with a picture of its own of the given size.
    void platform(int32_t slot, int32_t x, int32_t y, int w, int h, int32_t image = 1)
    {
        platform_images[image] = make_surface(w, h);
        platforms[slot] = {x, y, image};
        note_pictures_changed();
        note_platforms_written();
    }

    void hold(std::vector<int32_t> codes)
    {
        key_state = {};
        for (int32_t code : codes)
            key_state[code] = -1;
    }

    void input_passes(int count)
    {
        for (int i = 0; i < count; ++i)
            handle_player_input();
    }

    void physics_steps(int count)
    {
        for (int i = 0; i < count; ++i)
            apply_player_physics();
    }

    int flying_bullets()
    {
        int count = 0;
        for (const Bullet& bullet : bullets)
            count += bullet.state == 1 ? 1 : 0;
        return count;
    }
};

// --- Falling and jumping with nothing but the floor line ---

TEST_F(PlayerTest, FallFromRestReachesTheFloorLineOnThe33rdStep)
{
    const std::vector<int32_t> expected{0, 1, 2, 3, 5, 7, 9, 12, 15, 18, 22};
    Player& player = the_player();
    for (size_t step = 0; step < expected.size(); ++step) {
        apply_player_physics();
        EXPECT_EQ(player.y, expected[step]) << "step " << step + 1;
        EXPECT_EQ(player.grounded, 0);
    }
    physics_steps(32 - static_cast<int>(expected.size()));
    EXPECT_EQ(player.y, 174);
    EXPECT_EQ(player.grounded, 0);
    apply_player_physics();
    EXPECT_EQ(player.y, 170);
    EXPECT_EQ(player.grounded, 1);
    EXPECT_EQ(player.vy, 0.0f);
    apply_player_physics();
    EXPECT_EQ(player.y, 170);
    EXPECT_EQ(player.grounded, 1);
}

TEST_F(PlayerTest, OneAboveTheFloorLineIsInTheAir)
{
    the_player().y = 169;
    apply_player_physics();
    EXPECT_EQ(the_player().grounded, 0);
    EXPECT_FLOAT_EQ(the_player().vy, 0.327f);
}

// Only a speed stored as a 32-bit float ends here; a double speed gives -59042.
TEST_F(PlayerTest, LongFallKeepsTheSpeedAsAFloat)
{
    the_player().y = -100000;
    physics_steps(500);
    EXPECT_EQ(the_player().y, -59041);
}

TEST_F(PlayerTest, JumpFromTheFloorLine)
{
    Player& player = the_player();
    player.y = floor_y;
    apply_player_physics();
    hold({jump_code});
    handle_player_input();
    EXPECT_EQ(player.y, 169);
    EXPECT_EQ(player.vy, -10.0f);
    hold({});

    apply_player_physics();
    EXPECT_EQ(player.y, 159);
    EXPECT_NEAR(player.vy, -9.673, 1e-5);

    int32_t highest = player.y;
    for (int step = 2; step <= 60; ++step) {
        apply_player_physics();
        highest = std::min(highest, player.y);
    }
    EXPECT_EQ(highest, 23);
    apply_player_physics();
    EXPECT_EQ(player.y, 178);
    EXPECT_EQ(player.grounded, 0);
    apply_player_physics();
    EXPECT_EQ(player.y, 170);
    EXPECT_EQ(player.grounded, 1);
}

// --- The two overlap checks ---

TEST_F(PlayerTest, HorizontalCheckIsLopsided)
{
    // Platform spans 100..150, the player is 10 wide: 1 exactly when the
    // player's right edge is past 100 and its left edge at most 151.
    platform(1, 100, 0, 50, 10);
    for (int32_t x = 60; x <= 190; ++x) {
        the_player().x = x;
        int32_t expected = (x + 10 > 100 && x <= 151) ? 1 : 0;
        EXPECT_EQ(overlaps_horizontally(1, 1), expected) << "x " << x;
    }
}

TEST_F(PlayerTest, VerticalCheckTouchingAndFeetInside)
{
    // Platform spans 100..110, the player is 20 high.
    platform(1, 0, 100, 50, 10);
    struct Case {
        int32_t y;
        int32_t expected;
    };
    const Case cases[] = {
        {60, 0},   // well above
        {79, 0},   // standing: bottom edge one pixel above the top
        {80, 0},   // bottom edge on the top
        {81, 2},   // feet one pixel inside
        {89, 2},   // feet one pixel above the bottom
        {90, 1},   // bottom edges level: top edge plus margin inside the player
        {100, 1},  // tops level
        {101, 1},  // head inside
        {111, 1},  // bottom edge plus margin still inside the player
        {112, 0},  // below
    };
    for (const Case& c : cases) {
        the_player().y = c.y;
        EXPECT_EQ(overlaps_vertically(1, 1), c.expected) << "y " << c.y;
    }
}

TEST_F(PlayerTest, ChecksUseTheWalkingPictureAndSkipMissingPictures)
{
    platform(1, 100, 100, 50, 10);
    Player& player = the_player();
    player.x = 120;
    player.y = 85;
    player.shooting = 1;  // the tall, thin pose must not count
    EXPECT_EQ(overlaps_horizontally(1, 1), 1);
    EXPECT_EQ(overlaps_vertically(1, 1), 2);

    platforms[2] = {100, 100, 7};  // no picture 7
    platforms[3] = {100, 100, 0};  // empty slot, even with a picture behind 0
    platform_images[0] = make_surface(50, 10);
    for (int32_t slot : {2, 3}) {
        EXPECT_EQ(overlaps_horizontally(1, slot), 0) << "slot " << slot;
        EXPECT_EQ(overlaps_vertically(1, slot), 0) << "slot " << slot;
    }

    // Without its own walking picture the player has no box at all.
    player.frame = 7;
    EXPECT_EQ(overlaps_horizontally(1, 1), 0);
    EXPECT_EQ(overlaps_vertically(1, 1), 0);
}

TEST_F(PlayerTest, EdgesNearTheInt32LimitsDoNotOverflow)
{
    Player& player = the_player();
    platform(1, int32_max - 10, int32_max - 10, 50, 50);
    player.x = int32_max - 5;
    player.y = int32_max - 5;
    EXPECT_EQ(overlaps_horizontally(1, 1), 1);
    EXPECT_EQ(overlaps_vertically(1, 1), 2);

    platform(2, int32_min, int32_min, 50, 50, 2);
    player.x = int32_min;
    EXPECT_EQ(overlaps_horizontally(1, 2), 1);

    // Walking past the end of the number line wraps around.
    platforms = {};
    player.x = int32_max - 1;
    hold({right_code});
    handle_player_input();
    EXPECT_EQ(player.x, int32_min + 2);
}

// --- Landing, bumping and standing on platforms ---

TEST_F(PlayerTest, EveryLandingLeavesTheBottomOnePixelAbove)
{
    // Platform spans 100..160 under the player, above the floor line.
    platform(1, 0, 100, 200, 60);
    struct Case {
        int32_t y;
        float vy;
    };
    const Case cases[] = {{78, 0}, {75, 0}, {60, 0}, {0, 0}, {-300, 0}, {50, 5}, {30, 12.5f}, {-50, -8}};
    for (const Case& c : cases) {
        Player& player = the_player();
        player.x = 20;
        player.y = c.y;
        player.vy = c.vy;
        player.grounded = 0;
        for (int step = 0; step < 200 && player.grounded == 0; ++step)
            apply_player_physics();
        EXPECT_EQ(player.grounded, 1) << "from y " << c.y;
        EXPECT_EQ(player.y + 20, 99) << "from y " << c.y;
        EXPECT_EQ(player.vy, 0.0f);
    }
}

TEST_F(PlayerTest, BumpFromBelowStopsTheRise)
{
    // Platform spans 100..110; the player rises from below it.
    platform(1, 0, 100, 200, 10);
    Player& player = the_player();
    player.x = 20;
    player.y = 120;
    player.vy = -6.0f;
    apply_player_physics();
    // One speed step of -5.673 from 120, then stopped.
    EXPECT_EQ(player.y, 114);
    EXPECT_EQ(player.vy, 0.0f);
    EXPECT_EQ(player.grounded, 0);
    physics_steps(3);
    EXPECT_GT(player.y, 114);
}

TEST_F(PlayerTest, StandingOnAPlatformAlternatesGroundedAndGatesTheJump)
{
    platform(1, 0, 100, 200, 10);
    Player& player = the_player();
    player.x = 20;
    player.y = 79;
    std::vector<int32_t> grounded;
    for (int step = 0; step < 6; ++step) {
        apply_player_physics();
        grounded.push_back(player.grounded);
        EXPECT_EQ(player.y, 79) << "step " << step;
    }
    EXPECT_EQ(grounded, (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));

    hold({jump_code});
    apply_player_physics();  // grounded 0: the jump is refused
    handle_player_input();
    EXPECT_EQ(player.y, 79);
    apply_player_physics();  // landed: the jump goes
    handle_player_input();
    EXPECT_EQ(player.y, 78);
    EXPECT_EQ(player.vy, -10.0f);
}

// --- Walking ---

TEST_F(PlayerTest, WalkingRightTouchesAWallWalkingLeftStopsTwoShort)
{
    platform(1, 100, 150, 20, 60);  // a wall spanning 100..120 around the floor line
    Player& player = the_player();
    player.y = floor_y;
    apply_player_physics();

    player.x = 70;
    hold({right_code});
    input_passes(20);
    EXPECT_EQ(player.x + 10, 100);

    player.x = 150;
    hold({left_code});
    input_passes(20);
    EXPECT_EQ(player.x, 122);
}

TEST_F(PlayerTest, WhichNeighbouringPlatformsBlockAWalk)
{
    // The player stands on a platform whose top is at 100; a neighbour 3 high
    // lies just right of it, its top `rise` pixels higher.
    struct Case {
        int32_t rise;
        bool blocks;
    };
    const Case cases[] = {{-30, false}, {-1, false}, {0, false}, {1, false},
                          {2, true},    {10, true},  {25, true}, {26, false}};
    for (const Case& c : cases) {
        platforms = {};
        platform(1, 0, 100, 300, 10);
        platform(2, 62, 100 - c.rise, 40, 3, 2);
        Player& player = the_player();
        player.x = 50;
        player.y = 79;
        hold({right_code});
        handle_player_input();
        EXPECT_EQ(player.x, c.blocks ? 50 : 54) << "rise " << c.rise;
    }
}

TEST_F(PlayerTest, BlockedCheckUsesTheFacingFromBeforeTheMove)
{
    // Facing left the player is 20 high, facing right 40: a ledge at 125..135
    // meets only the taller box.
    walking_pictures(10, 20, 10, 40);
    platform(1, 62, 125, 40, 10);
    Player& player = the_player();
    player.x = 50;
    player.y = 100;
    hold({right_code});
    handle_player_input();
    EXPECT_EQ(player.x, 54);
    EXPECT_EQ(player.facing, 1);
    handle_player_input();
    EXPECT_EQ(player.x, 54);
}

TEST_F(PlayerTest, NothingBoundsTheWalk)
{
    hold({left_code});
    input_passes(5);
    EXPECT_EQ(the_player().x, -20);
    EXPECT_EQ(the_player().facing, 0);
}

TEST_F(PlayerTest, BothWalkingKeysCancelAndAdvanceTheFrameTwiceOnATick)
{
    Player& player = the_player();
    player.x = 40;
    player.facing = 1;
    player.frame = 3;
    hold({right_code, left_code});
    input_passes(9);
    EXPECT_EQ(player.frame, 3);
    handle_player_input();
    EXPECT_EQ(player.x, 40);
    EXPECT_EQ(player.facing, 0);
    EXPECT_EQ(player.frame, 1);
}

TEST_F(PlayerTest, WalkingIntoAWallEndsThePassBeforeJumpAndFire)
{
    platform(1, 60, 150, 20, 60);
    Player& player = the_player();
    player.x = 50;
    player.y = floor_y;
    apply_player_physics();
    hold({right_code, jump_code, fire_code});
    input_passes(10);
    EXPECT_EQ(player.x, 50);
    EXPECT_EQ(player.y, floor_y);
    EXPECT_EQ(player.vy, 0.0f);
    EXPECT_EQ(player.shooting, 0);
    EXPECT_EQ(flying_bullets(), 0);
}

// --- The tick and firing ---

TEST_F(PlayerTest, TickIsCountedEvenWhenTheWalkIsBlocked)
{
    platform(1, 60, 150, 20, 60);
    Player& player = the_player();
    player.x = 50;
    player.y = floor_y;
    player.shooting = 1;
    input_passes(9);
    hold({right_code, fire_code});
    handle_player_input();  // the 10th call: a tick, but blocked
    EXPECT_EQ(player.shooting, 0);
    EXPECT_EQ(player.frame, 1);
    EXPECT_EQ(flying_bullets(), 0);

    platforms = {};
    hold({fire_code});
    input_passes(9);
    EXPECT_EQ(flying_bullets(), 0);
    handle_player_input();  // the 20th
    EXPECT_EQ(flying_bullets(), 1);
    EXPECT_EQ(player.shooting, 1);
}

TEST_F(PlayerTest, FireHeldGivesOneBulletPerTick)
{
    Player& player = the_player();
    player.x = 33;
    player.y = 100;
    player.facing = 1;
    hold({fire_code});
    for (int call = 1; call <= 30; ++call) {
        handle_player_input();
        EXPECT_EQ(flying_bullets(), call / 10) << "call " << call;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(bullets[slot].x, 33);
        EXPECT_EQ(bullets[slot].y, 100);  // 20 / 2 + 100 - 10
        EXPECT_EQ(bullets[slot].direction, 1);
    }
    EXPECT_EQ(player.shooting, 1);

    // The next tick without the key clears the pose.
    hold({});
    input_passes(10);
    EXPECT_EQ(player.shooting, 0);
}

TEST_F(PlayerTest, FrameAdvancesOncePerTickWhetherFiringStandingOrWalking)
{
    struct Case {
        std::vector<int32_t> keys;
        int32_t frame_after_two_ticks;
    };
    const Case cases[] = {
        {{}, 1},                        // standing, not firing
        {{fire_code}, 3},               // standing: one advance per shot
        {{right_code}, 3},              // walking: one advance per tick
        {{right_code, fire_code}, 3},   // walking and firing: still one
        {{right_code, left_code, fire_code}, 1},  // two walking advances, none for the shot
    };
    for (const Case& c : cases) {
        reset_ticks();
        the_player().frame = 1;
        hold(c.keys);
        input_passes(20);
        EXPECT_EQ(the_player().frame, c.frame_after_two_ticks) << "keys " << c.keys.size();
    }
}

TEST_F(PlayerTest, BulletHeightRoundsHalfToEven)
{
    walking_pictures(10, 41, 10, 30);
    struct Case {
        int32_t y;
        std::vector<int32_t> keys;
        int32_t bullet_y;
    };
    const Case cases[] = {
        {100, {fire_code}, 110},  // 110.5 goes to even
        {101, {fire_code}, 112},  // 111.5 goes to even
        {100, {right_code, fire_code}, 105},  // the turn's picture counts
    };
    for (const Case& c : cases) {
        reset_world();
        reset_ticks();
        Player& player = the_player();
        player.x = 7;
        player.y = c.y;
        player.frame = 1;
        hold(c.keys);
        input_passes(10);
        EXPECT_EQ(bullets[1].state, 1);
        EXPECT_EQ(bullets[1].y, c.bullet_y) << "y " << c.y;
        EXPECT_EQ(bullets[1].x, player.x);
    }
}

} // namespace

namespace {

// A driver of its own (the level tool's reach search) gets the game's moves
// from its keys and the slots it lists, and the keyboard is never read.
TEST_F(PlayerTest, APassDrivenWithItsOwnKeysAndSlotsMovesThePlayerAsTheGameDoes)
{
    platform(40, 150, 100, 400, 10);  // a ledge to the right, landed on from a jump
    platform(900, 300, 60, 50, 30, 2);  // and a block that the walk then meets
    const std::vector<int32_t> listed{40, 900};
    auto drive = [&](bool own) {
        the_player() = Player{};
        the_player().frame = 1;
        the_player().y = floor_y;
        reset_ticks();
        std::vector<std::pair<int32_t, int32_t>> path;
        for (int pass = 0; pass < 90; ++pass) {
            const bool jump = pass == 1;
            if (own) {
                key_state = {};
                const PlayerSources own_sources{
                    [&](int32_t code) { return code == right_code || (jump && code == jump_code) ? -1 : 0; },
                    std::span<const int32_t>(listed)};
                handle_player_input(own_sources);
                apply_player_physics(own_sources);
            } else {
                hold(jump ? std::vector<int32_t>{right_code, jump_code} : std::vector<int32_t>{right_code});
                handle_player_input();
                apply_player_physics();
            }
            path.push_back({the_player().x, the_player().y});
        }
        return path;
    };
    const auto game = drive(false);
    EXPECT_EQ(drive(true), game);
    EXPECT_EQ(game.back(), (std::pair<int32_t, int32_t>{288, 100 - 20 - 1}));  // on the ledge, stopped by the block
}

} // namespace
