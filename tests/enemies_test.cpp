// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy movement patterns, contact damage on the tick and the knock-back.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gameplay/enemies.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "support/game_test.h"
#include "support/int32_limits.h"
#include "world/world.h"

// Records are written with designated initialisers naming only the fields in
// play; the rest are zero, as in a level file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class EnemiesTest : public GameTest {
protected:
    // Every walking and shooting picture of the player the same size.
    void player_size(int w, int h)
    {
        SDL_Surface* s = make_surface(w, h);
        for (int i = 1; i <= 16; ++i)
            player_images[i] = s;
    }

    // All four pictures of an enemy type the same size.
    void enemy_size(int type, int w, int h)
    {
        SDL_Surface* s = make_surface(w, h);
        for (int frame = 1; frame <= enemy_frames; ++frame)
            enemy_images[type][frame] = s;
    }

    void platform_size(int image, int w, int h) { platform_images[image] = make_surface(w, h); }

    void place_player(int32_t x, int32_t y, int32_t facing = 1)
    {
        Player& p = the_player();
        p.x = x;
        p.y = y;
        p.facing = facing;
        p.frame = 1;
        p.health = 15;
    }

    // A wisp already set up, so only its walk moves it.
    Enemy& wisp_at(int32_t slot, int32_t x, int32_t y)
    {
        Enemy& e = enemies[slot];
        e.type = wisp_type;
        e.x = x;
        e.y = y;
        e.started = 1;
        return e;
    }

    static void calls(int n)
    {
        for (int i = 0; i < n; ++i)
            update_enemies();
    }

    // One call that falls on the tick, before any walk has moved an enemy.
    static void tick_call()
    {
        enemy_tick.calls = tick_period - 1;
        update_enemies();
    }
};

// Enemy 20x20 at (100, 100); the player's box is given by its corner and size.
struct ContactCase {
    const char* what;
    int32_t x, y, w, h;
    bool hit;
};

TEST_F(EnemiesTest, ContactNeedsAPlayerEdgeStrictlyInsideOnBothAxes)
{
    const ContactCase cases[] = {
        {"left and top edges inside", 110, 110, 30, 30, true},
        {"right and bottom edges inside", 85, 85, 20, 20, true},
        {"right edge inside, covering vertically", 85, 90, 20, 40, false},
        {"touching on the left", 80, 105, 20, 10, false},
        {"touching on the right", 120, 105, 20, 10, false},
        {"touching above", 105, 90, 10, 10, false},
        {"touching below", 105, 120, 10, 10, false},
        {"covering horizontally", 90, 105, 40, 10, false},
        {"left and right edges coincide", 100, 105, 20, 10, false},
        {"top and bottom edges coincide", 105, 100, 10, 20, false},
        {"one pixel in at the corner", 119, 119, 10, 10, true},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player_size(c.w, c.h);
        enemy_size(5, 20, 20);
        place_player(c.x, c.y);
        wisp_at(1, 100, 100);
        tick_call();
        EXPECT_EQ(the_player().health, c.hit ? 14 : 15);
        TearDown();
    }
}

TEST_F(EnemiesTest, ThrowGoesAgainstTheFacingWhateverSideTheEnemyIsOn)
{
    struct Case {
        int32_t facing;
        int32_t enemy_x;
        float vy;
        int32_t thrown_to;
    };
    // Player 20 wide at x 100; an enemy overlapping its left or its right edge.
    const Case cases[] = {
        {1, 90, 2.5f, 84},   // faces right, enemy on its left: still thrown left
        {1, 110, 2.5f, 84},
        {0, 90, -4.0f, 116},
        {0, 110, 0.0f, 116}, // enemy on its right: still thrown right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", enemy at " << c.enemy_x);
        SetUp();
        player_size(20, 20);
        enemy_size(5, 20, 20);
        place_player(100, 100, c.facing);
        the_player().vy = c.vy;
        wisp_at(1, c.enemy_x, 105);
        tick_call();
        EXPECT_EQ(the_player().x, c.thrown_to);
        EXPECT_EQ(the_player().vy, -c.vy);
        EXPECT_EQ(the_player().y, 100);
        TearDown();
    }
}

TEST_F(EnemiesTest, EveryTouchingEnemyHitsAgainstTheBoxFormedAtTheStart)
{
    player_size(10, 10);
    enemy_size(5, 20, 20);
    place_player(105, 105);
    the_player().vy = 3.0f;
    // After the first throw the player is clear of these, yet each still hits.
    wisp_at(1, 100, 100);
    wisp_at(2, 100, 100);
    wisp_at(3, 100, 100);
    wisp_at(4, 300, 100);  // far away
    tick_call();
    EXPECT_EQ(the_player().health, 12);
    EXPECT_EQ(the_player().x, 105 - 3 * 16);
    EXPECT_EQ(the_player().vy, -3.0f);
}

TEST_F(EnemiesTest, ContactAndAnimationOnlyOnEveryTenthCall)
{
    player_size(10, 10);
    enemy_size(5, 20, 20);
    place_player(105, 105);
    Enemy& near = wisp_at(1, 100, 100);
    Enemy& far = wisp_at(2, 900, 900);
    Enemy& gone = wisp_at(3, 100, 100);
    gone.type = 0;
    Enemy& unknown = wisp_at(4, 100, 100);
    unknown.type = 9;  // no pictures: never touches, but its phase still flips
    const std::vector<int32_t> expected_health{15, 15, 15, 15, 15, 15, 15, 15, 15, 14,
                                               14, 14, 14, 14, 14, 14, 14, 14, 14, 13};
    for (int call = 1; call <= 20; ++call) {
        SCOPED_TRACE(call);
        // Keep the two together between ticks: overlapping off the tick does no harm.
        near.x = 100;
        the_player().x = 105;
        update_enemies();
        EXPECT_EQ(the_player().health, expected_health[call - 1]);
        int32_t phase = (call / 10) % 2;
        EXPECT_EQ(near.anim, phase);
        EXPECT_EQ(far.anim, phase);
        EXPECT_EQ(unknown.anim, phase);
        EXPECT_EQ(gone.anim, 0);
    }
    EXPECT_EQ(gone.x, 100);  // a destroyed enemy does not move either
}

TEST_F(EnemiesTest, ContactUsesThePositionBeforeThisCallsMove)
{
    player_size(10, 10);
    enemy_size(3, 20, 20);
    place_player(119, 105);
    Enemy& leaving = enemies[1];  // covers the player's left edge, steps 4 away
    leaving = {.x = 100, .y = 100, .type = bat_type, .offset = 350, .started = 1};
    Enemy& arriving = enemies[2];  // steps 6 onto the player's left edge
    arriving = {.x = 96, .y = 100, .type = bat_type, .offset = -350, .started = 1};
    tick_call();
    EXPECT_EQ(the_player().health, 14);
}

TEST_F(EnemiesTest, NoPlayerPictureMeansNoContact)
{
    enemy_size(5, 20, 20);
    place_player(105, 105);
    wisp_at(1, 100, 100);
    tick_call();
    EXPECT_EQ(the_player().health, 15);
}

TEST_F(EnemiesTest, HealthGoesOnFallingBelowZeroButNeverTurnsOver)
{
    player_size(10, 10);
    enemy_size(5, 20, 20);
    place_player(105, 105);
    Enemy& wisp = wisp_at(1, 100, 100);
    for (int32_t start : {0, -7, int32_min + 1, int32_min}) {
        SCOPED_TRACE(start);
        the_player().health = start;
        the_player().x = 105;
        wisp.x = 100;
        tick_call();
        EXPECT_EQ(the_player().health, start == int32_min ? int32_min : start - 1);
    }
}

TEST_F(EnemiesTest, SlotsBeyondTheDrawnThousandMoveAndHurt)
{
    player_size(10, 10);
    enemy_size(5, 20, 20);
    place_player(105, 105);
    Enemy& last = wisp_at(enemy_slots, 100, 100);
    tick_call();
    EXPECT_EQ(the_player().health, 14);
    EXPECT_EQ(last.x, 98);
}

// A beetle's set-up. Its own picture is 30x40; platform picture 1 is 100x20.
struct BeetleSetUp {
    const char* what;
    int32_t x, y;
    int32_t platform_x;
    bool own_picture;
    int32_t offset, min_offset, max_offset, y_after;
};

TEST_F(EnemiesTest, BeetleSetUpCapsItsHeightAndLooksForAPlatformAbove150)
{
    // On a platform: bounds -30 and 150 - 80 - 30 = 40, y 300 - 40; then one step left.
    const BeetleSetUp cases[] = {
        {"below the cap: put at 150, no search", 80, 200, 50, true, 247, -250, 250, 150},
        {"at the cap: no search", 80, 150, 50, true, 247, -250, 250, 150},
        {"above the cap, on a platform", 80, 149, 50, true, -3, -30, 40, 260},
        {"platform's left edge at its x", 80, 149, 80, true, 247, -250, 250, 149},
        {"platform's right edge at its x", 150, 149, 50, true, 247, -250, 250, 149},
        {"no picture of its own to stand with", 80, 149, 50, false, 247, -250, 250, 149},
    };
    for (const BeetleSetUp& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.own_picture)
            enemy_size(1, 30, 40);
        platform_size(1, 100, 20);
        platforms[1] = {c.platform_x, 300, 1};
        Enemy& e = enemies[1];
        e = {.x = c.x, .y = c.y, .type = beetle_type};
        update_enemies();
        EXPECT_EQ(e.started, 1);
        EXPECT_EQ(e.offset, c.offset);
        EXPECT_EQ(e.min_offset, c.min_offset);
        EXPECT_EQ(e.max_offset, c.max_offset);
        EXPECT_EQ(e.y, c.y_after);
        EXPECT_EQ(e.x, c.x - 3);
        EXPECT_EQ(e.facing, 0);
        TearDown();
    }
}

TEST_F(EnemiesTest, BeetleTakesTheFirstUsablePlatformAtAnyHeight)
{
    enemy_size(1, 30, 40);
    platform_size(1, 100, 20);
    platform_size(2, 200, 20);
    platforms[1] = {0, 500, 0};    // empty slot
    platforms[2] = {0, 500, 7};    // names no picture
    platforms[3] = {400, 500, 1};  // does not span it
    platforms[4] = {0, 20, 2};     // above it: still carries it
    platforms[5] = {50, 500, 1};
    Enemy& e = enemies[1];
    e = {.x = 100, .y = 100, .type = beetle_type, .moving_right = 1};
    update_enemies();
    EXPECT_EQ(e.min_offset, -100);
    EXPECT_EQ(e.max_offset, 70);
    EXPECT_EQ(e.y, -20);
    EXPECT_EQ(e.offset, 3);  // walks the way the level file says
    EXPECT_EQ(e.x, 103);
    EXPECT_EQ(e.facing, 1);
}

TEST_F(EnemiesTest, BeetleWithoutAPlatformPatrolsFrom250DownTo251)
{
    Enemy& e = enemies[1];
    e = {.x = 1000, .y = 150, .type = beetle_type};
    int32_t lowest = int32_max, highest = int32_min;
    for (int call = 0; call < 400; ++call) {
        update_enemies();
        lowest = std::min(lowest, e.offset);
        highest = std::max(highest, e.offset);
        ASSERT_EQ(e.x - e.offset, 750);
    }
    EXPECT_EQ(lowest, -251);
    EXPECT_EQ(highest, 250);
}

TEST_F(EnemiesTest, BeetleOnANarrowPlatformSwingsAboutItsUpperBound)
{
    Enemy& e = enemies[1];
    e = {.x = 500, .y = 100, .type = beetle_type, .started = 1, .min_offset = -10, .max_offset = -20};
    const std::vector<int32_t> expected{-3, -6, -9, -12, -15, -18, -21, -18, -21, -18, -21};
    std::vector<int32_t> offsets;
    for (size_t i = 0; i < expected.size(); ++i) {
        update_enemies();
        offsets.push_back(e.offset);
    }
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(e.x, 479);
    EXPECT_EQ(e.y, 100);  // set-up already done: no cap, no search
}

TEST_F(EnemiesTest, FrogRisesAndFallsOver38CallsWhileThePlayerIsAbove)
{
    place_player(0, 100);
    Enemy& e = enemies[1];
    e = {.x = 50, .y = 300, .type = frog_type};
    update_enemies();  // set-up and the look at the player
    EXPECT_EQ(e.started, 300);
    EXPECT_EQ(e.y, 300);
    for (int k = 1; k <= 37; ++k) {
        update_enemies();
        ASSERT_EQ(300 - e.y, k * (39 - k) / 2) << "hop call " << k;
    }
    EXPECT_EQ(300 - e.y, 37);
    update_enemies();
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.offset, -20);
    update_enemies();  // the player is still above: the next hop starts at once
    EXPECT_EQ(300 - e.y, 19);

    the_player().y = 300;  // level with it now: this hop ends and no other starts
    calls(37);
    EXPECT_EQ(e.y, 300);
    calls(50);
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.jumping, 0);
}

TEST_F(EnemiesTest, FrogStoredPastItsLandingSpeedLandsAtOnce)
{
    for (int32_t speed : {17, 25, int32_max}) {
        SCOPED_TRACE(speed);
        SetUp();
        place_player(0, 500);
        Enemy& e = enemies[1];
        e = {.y = 120, .type = frog_type, .offset = speed, .started = 300, .jumping = 1, .jump_started = 1};
        update_enemies();
        EXPECT_EQ(e.y, 300);
        EXPECT_EQ(e.offset, -20);
        EXPECT_EQ(e.jumping, 0);
        TearDown();
    }
}

TEST_F(EnemiesTest, StoredSetUpFlagsSkipTheSetUp)
{
    place_player(0, 0);
    Enemy& beetle = enemies[1];
    beetle = {.x = 10, .y = 900, .type = beetle_type, .offset = 5, .started = 1, .min_offset = 0, .max_offset = 100};
    Enemy& frog = enemies[2];
    frog = {.y = 400, .type = frog_type, .offset = 3, .started = 250, .jumping = 1, .jump_started = 1};
    Enemy& bat = enemies[3];
    bat = {.x = 10, .type = bat_type, .offset = 0, .started = 1, .moving_right = 1};
    update_enemies();
    EXPECT_EQ(beetle.y, 900);
    EXPECT_EQ(beetle.offset, 2);
    EXPECT_EQ(frog.started, 250);
    EXPECT_EQ(frog.offset, 4);
    EXPECT_EQ(frog.y, 404);
    EXPECT_EQ(bat.offset, 6);
    EXPECT_EQ(bat.x, 16);
}

TEST_F(EnemiesTest, BatTurningPointsDriftFromLapToLap)
{
    Enemy& e = enemies[1];
    e = {.x = 0, .type = bat_type};
    std::vector<int32_t> turns;
    int32_t direction = 0;
    while (turns.size() < 4) {
        int32_t before = e.offset;
        update_enemies();
        if (e.moving_right != direction)
            turns.push_back(before);
        direction = e.moving_right;
        ASSERT_EQ(e.x - e.offset, -350);
    }
    EXPECT_EQ(turns, (std::vector<int32_t>{-350, 352, -352, 350}));
}

TEST_F(EnemiesTest, FliersFlyTheirRangeWithTheirOwnSteps)
{
    struct Case {
        int32_t type;
        int32_t first_x;  // after one call from x 1000
        int32_t lowest, highest;
    };
    const Case cases[] = {{bat_type, 996, -352, 352}, {bird_type, 998, -300, 300}, {wisp_type, 998, -100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        Enemy& e = enemies[1];
        e = {.x = 1000, .y = 200, .type = c.type};
        update_enemies();
        EXPECT_EQ(e.x, c.first_x);
        EXPECT_EQ(e.facing, 0);
        int32_t lowest = e.offset, highest = e.offset;
        for (int call = 0; call < 1200; ++call) {
            update_enemies();
            lowest = std::min(lowest, e.offset);
            highest = std::max(highest, e.offset);
            if (e.moving_right != 0) {
                EXPECT_EQ(e.facing, 1);
            }
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        TearDown();
    }
}

TEST_F(EnemiesTest, BirdRisesAt35To150AndSinksAt215To330)
{
    Enemy& e = enemies[1];
    e = {.y = 200, .type = bird_type, .started = 1, .max_offset = 0};
    for (int call = 1; call <= 72; ++call) {
        int32_t before = e.y;
        update_enemies();
        int32_t angle = call * 5 % 360;
        ASSERT_EQ(e.max_offset, angle);
        int32_t expected = angle >= 35 && angle <= 150    ? -1
                           : angle >= 215 && angle <= 330 ? 1
                                                          : 0;
        EXPECT_EQ(e.y - before, expected) << "angle " << angle;
    }
    EXPECT_EQ(e.y, 200);
}

TEST_F(EnemiesTest, BirdAngleWrapsToZeroAtAFullTurn)
{
    for (int32_t stored : {355, 359, int32_max - 4, int32_max}) {
        SCOPED_TRACE(stored);
        SetUp();
        Enemy& e = enemies[1];
        e = {.y = 200, .type = bird_type, .started = 1, .max_offset = stored};
        update_enemies();
        EXPECT_EQ(e.max_offset, 0);
        EXPECT_EQ(e.y, 200);
        TearDown();
    }
}

// At this stored angle the radians, kept in extended precision, give a sine
// just above 0.5 and a one-pixel rise; stored as a double they give just below.
TEST_F(EnemiesTest, BirdTakesTheSineOfTheAngleAsADouble)
{
    Enemy& e = enemies[1];
    e = {.y = 200, .type = bird_type, .started = 1, .max_offset = -1998355940};
    update_enemies();
    EXPECT_EQ(e.max_offset, -1998355935);
    EXPECT_EQ(e.y, 200);
}

TEST_F(EnemiesTest, StoredPositionsAtTheLimitsWrapInsteadOfOverflowing)
{
    Enemy& bat = enemies[1];
    bat = {.x = int32_max - 2, .type = bat_type, .offset = -350, .started = 1};
    Enemy& bird = enemies[2];
    bird = {.x = int32_min, .y = int32_min, .type = bird_type, .offset = 0, .started = 1, .max_offset = 85};
    Enemy& beetle = enemies[3];
    beetle = {.x = int32_max, .type = beetle_type, .offset = int32_max - 1, .started = 1,
              .moving_right = 1, .min_offset = int32_max, .max_offset = int32_max};
    update_enemies();
    EXPECT_EQ(bat.x, int32_min + 3);
    EXPECT_EQ(bird.x, int32_max - 1);
    // The bob's new height is a converted floating value: out of range gives int32_min.
    EXPECT_EQ(bird.y, int32_min);
    EXPECT_EQ(beetle.x, int32_min + 2);
    EXPECT_EQ(beetle.offset, int32_min + 1);
}

} // namespace
