// SPDX-License-Identifier: GPL-3.0-or-later
// Bullets: firing into free slots, flight and ageing, and the hit scan.
#include <cstdint>
#include <cstring>
#include <vector>

#include "gameplay/enemy_kinds.h"
#include "gameplay/bullets.h"
#include "gameplay/random.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "support/game_test.h"
#include "support/int32_limits.h"
#include "world/world.h"

namespace {

// Bullet pictures are 10x6, so a bullet's middle line is its y + 3.
constexpr int bullet_w = 10;
constexpr int bullet_h = 6;

class BulletsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (int i = 1; i <= 6; ++i)
            bullet_images[i] = make_surface(bullet_w, bullet_h);
        platform_images[1] = make_surface(40, 20);
        enemy_images[1][1] = make_surface(30, 30);
    }

    // A flying bullet that, after its next move to the right, stands at (x, y).
    Bullet& bullet_landing_at(int32_t slot, int32_t x, int32_t y)
    {
        bullets[slot] = {1, x - bullet_speed, y, 1, 1, 50};
        return bullets[slot];
    }

    Enemy& enemy_at(int32_t slot, int32_t x, int32_t y, int32_t hit_points)
    {
        Enemy& e = enemies[slot];
        e = {};
        e.x = x;
        e.y = y;
        e.type = beetle_type;
        e.hit_points = hit_points;
        return e;
    }

    int32_t live_particles()
    {
        int32_t n = 0;
        for (const Particle& p : particles)
            n += p.image != 0;
        return n;
    }
};

TEST_F(BulletsTest, SpawnTakesTheLowestFreeSlotAndImpactSlotsCountAsTaken)
{
    bullets[1].state = 1;
    bullets[2].state = impact_start;
    bullets[3].state = -1;
    spawn_bullet(7, -9, 1);
    const Bullet& b = bullets[4];
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.x, 7);
    EXPECT_EQ(b.y, -9);
    EXPECT_EQ(b.direction, 1);
    EXPECT_EQ(b.frame, 1);
    EXPECT_EQ(b.life, 80);
}

TEST_F(BulletsTest, SpawnWithNoFreeSlotChangesNothing)
{
    for (int32_t slot = 1; slot <= bullet_slots; ++slot)
        bullets[slot] = {slot % 2 == 0 ? 1 : impact_start, slot, slot, 0, 2, 3};
    auto before = bullets;
    spawn_bullet(1, 1, 1);
    EXPECT_EQ(0, std::memcmp(&before, &bullets, sizeof bullets));
}

TEST_F(BulletsTest, LifeIsAnEighthOfTheScreenWidthRoundedHalfToEven)
{
    struct Case {
        int width;
        int32_t life;
    };
    for (Case c : std::vector<Case>{{640, 80}, {644, 80}, {652, 82}, {12, 2}, {5, 1}, {4, 0}, {1, 0}}) {
        use_screen(c.width, 10);
        bullets[1].state = 0;
        spawn_bullet(0, 0, 0);
        EXPECT_EQ(bullets[1].life, c.life) << "width " << c.width;
    }
}

TEST_F(BulletsTest, FliesOneScreenWidthAndIsFreedByItsLastUpdate)
{
    spawn_bullet(100, 0, 1);
    for (int i = 0; i < 79; ++i)
        update_bullets();
    EXPECT_EQ(bullets[1].state, 1);
    EXPECT_EQ(bullets[1].x, 100 + 79 * bullet_speed);
    EXPECT_EQ(bullets[1].life, 1);
    update_bullets();
    EXPECT_EQ(bullets[1].state, 0);
    EXPECT_EQ(bullets[1].x, 740);
}

// With "exactly 0" a bullet born with life 0 would fly for ever.
TEST_F(BulletsTest, ABulletBornWithNoLifeOnATinyScreenIsFreedByItsFirstUpdate)
{
    use_screen(4, 4);
    spawn_bullet(0, 0, 1);
    ASSERT_EQ(bullets[1].life, 0);
    update_bullets();
    EXPECT_EQ(bullets[1].state, 0);
}

TEST_F(BulletsTest, TheLastUpdateFreesTheBulletBeforeItCanHit)
{
    platforms[1] = {100, 100, 1};
    enemy_at(2, 100, 100, 0);
    bullet_landing_at(1, 110, 110).life = 1;
    update_bullets();
    EXPECT_EQ(bullets[1].state, 0);
    EXPECT_EQ(enemies[2].type, beetle_type);
    EXPECT_EQ(the_player().score, 0);
}

TEST_F(BulletsTest, MovesByDirectionAndCyclesItsFrameOnTicksOnly)
{
    bullets[1] = {1, 0, 0, 0, 1, 1000};
    bullets[2] = {1, 0, 0, 1, 1, 1000};
    std::vector<int32_t> frames;
    for (int call = 1; call <= 40; ++call) {
        update_bullets();
        if (call % tick_period == tick_period - 1 || call % tick_period == 0)
            frames.push_back(bullets[1].frame);
        EXPECT_EQ(bullets[2].frame, bullets[1].frame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 2, 3, 3, 1, 1, 2}));
    EXPECT_EQ(bullets[1].x, -40 * bullet_speed);
    EXPECT_EQ(bullets[2].x, 40 * bullet_speed);
}

// The hit picture is the one after this update's frame advance: on the tick
// a left-flying bullet in frame 3 strikes with picture 1.
TEST_F(BulletsTest, HitPointsComeFromThePictureAfterTheFrameAdvance)
{
    bullet_images[1] = make_surface(51, 6);
    platforms[1] = {100, 100, 1};
    // xl = 50, so only the 51-wide picture reaches into the platform.
    bullets[1] = {1, 58, 110, 0, 3, 50};
    bullet_tick.calls = tick_period - 1;
    update_bullets();
    EXPECT_EQ(bullets[1].frame, 1);
    EXPECT_EQ(bullets[1].state, impact_start);
}

TEST_F(BulletsTest, OnlyPointsStrictlyInsideABoxHit)
{
    // Platform box: x 100..140, y 200..220. Hit points: xl = x, xr = x + 10, ym = y + 3.
    struct Case {
        int32_t x;
        int32_t y;
        bool hit;
    };
    std::vector<Case> cases = {
        {120, 207, true},
        {90, 207, false},   // xr on the left edge
        {91, 207, true},    // xr just inside
        {140, 207, false},  // xl on the right edge
        {139, 207, true},   // xl just inside
        {120, 197, false},  // ym on the top edge
        {120, 198, true},
        {120, 217, false},  // ym on the bottom edge
        {120, 216, true},
        {100, 207, true},   // xl on the left edge, xr inside
    };
    platforms[1] = {100, 200, 1};
    for (Case c : cases) {
        bullet_landing_at(1, c.x, c.y);
        update_bullets();
        EXPECT_EQ(bullets[1].state == impact_start, c.hit) << "at " << c.x << "," << c.y;
    }
}

TEST_F(BulletsTest, ABulletWiderThanTheBoxPassesOverIt)
{
    bullet_images[4] = make_surface(60, 6);
    platforms[1] = {100, 200, 1};
    bullet_landing_at(1, 90, 207);
    update_bullets();
    EXPECT_EQ(bullets[1].state, 1);
}

TEST_F(BulletsTest, TheMiddleLineRoundsHalfToEven)
{
    bullet_images[4] = make_surface(10, 7);
    platforms[1] = {100, 200, 1};
    // y + 3.5: 196 + 3.5 rounds to 200, on the edge; 197 + 3.5 rounds to 200 as well.
    for (int32_t y : {196, 197}) {
        bullet_landing_at(1, 120, y);
        update_bullets();
        EXPECT_EQ(bullets[1].state, 1) << "y " << y;
    }
    bullet_landing_at(1, 120, 198);
    update_bullets();
    EXPECT_EQ(bullets[1].state, impact_start);
}

TEST_F(BulletsTest, EachSlotOffersItsPlatformBeforeItsEnemy)
{
    // Enemy 3 comes before platform 7 and survives, so the scan goes on to the platform.
    platforms[7] = {100, 100, 1};
    enemy_at(3, 100, 100, 5);
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(enemies[3].hit_points, 4);
    EXPECT_EQ(the_player().score, hit_score);
    EXPECT_EQ(bullets[1].state, impact_start);

    // Platform 3 stops the bullet before enemy 3 is reached.
    platforms[3] = {100, 100, 1};
    note_platforms_written();
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(enemies[3].hit_points, 4);
    EXPECT_EQ(the_player().score, hit_score);
    EXPECT_EQ(bullets[1].state, impact_start);
}

TEST_F(BulletsTest, SurvivingEnemiesLetTheBulletStrikeOnAndADestroyingStrikeEndsTheScan)
{
    enemy_at(2, 100, 100, 2);
    enemy_at(5, 105, 95, 2);
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(enemies[2].hit_points, 1);
    EXPECT_EQ(enemies[5].hit_points, 1);
    EXPECT_EQ(the_player().score, 2 * hit_score);

    enemies[2].hit_points = 0;
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(enemies[2].type, 0);
    EXPECT_EQ(enemies[5].hit_points, 1);
    EXPECT_EQ(the_player().score, 3 * hit_score);
}

TEST_F(BulletsTest, AnEnemyStoredWithNHitPointsTakesNPlusOneStrikes)
{
    struct Case {
        int32_t hit_points;
        int strikes;
    };
    for (Case c : std::vector<Case>{{0, 1}, {2, 3}, {int32_min, 1}}) {
        the_player().score = 0;
        enemy_at(1, 100, 100, c.hit_points);
        for (int n = 1; n <= c.strikes; ++n) {
            EXPECT_EQ(enemies[1].type, beetle_type) << "hit points " << c.hit_points << ", strike " << n;
            bullet_landing_at(1, 110, 110);
            update_bullets();
        }
        EXPECT_EQ(enemies[1].type, 0) << "hit points " << c.hit_points;
        EXPECT_EQ(the_player().score, c.strikes * hit_score) << "hit points " << c.hit_points;
    }
}

TEST_F(BulletsTest, TheScoreStopsAtItsLimit)
{
    the_player().score = int32_max - 5;
    enemy_at(1, 100, 100, 10);
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(the_player().score, int32_max);
}

TEST_F(BulletsTest, ADestroyedEnemyBurstsAtItsRoundedCentre)
{
    enemy_images[1][1] = make_surface(33, 21);
    struct Case {
        int32_t x;
        int32_t y;
        double centre_x;
        double centre_y;
    };
    for (Case c : std::vector<Case>{{100, 50, 116, 60}, {101, 51, 118, 62}}) {
        reset_world();
        reset_random();
        enemy_at(1, c.x, c.y, 0);
        bullet_landing_at(1, c.x + 10, c.y + 5);
        update_bullets();
        ASSERT_EQ(enemies[1].type, 0);
        ASSERT_GT(live_particles(), 0);
        EXPECT_EQ(particles[1].x, c.centre_x) << "x " << c.x;
        EXPECT_EQ(particles[1].y, c.centre_y) << "y " << c.y;
    }
}

TEST_F(BulletsTest, SlotsWithoutAPictureTakeNoPart)
{
    // Platform image 7, enemy type 9 and an enemy type with no first picture have no box.
    platforms[1] = {100, 100, 7};
    enemy_at(2, 100, 100, 0).type = 9;
    enemy_images[3][2] = make_surface(30, 30);
    enemy_at(3, 100, 100, 0).type = bat_type;
    enemy_at(4, 100, 100, 0).type = -1;
    bullet_landing_at(1, 110, 110);
    update_bullets();
    EXPECT_EQ(bullets[1].state, 1);
    EXPECT_EQ(the_player().score, 0);

    // A bullet whose own picture is missing flies and ages but strikes nothing.
    platforms[1].image = 1;
    note_platforms_written();
    bullets[1] = {1, 110, 110, 5, 1, 50};
    update_bullets();
    EXPECT_EQ(bullets[1].state, 1);
    EXPECT_EQ(bullets[1].x, 118);
    EXPECT_EQ(bullets[1].life, 49);
}

TEST_F(BulletsTest, BoxesAndMovesNearTheCoordinateLimitsStayExact)
{
    // The platform's right and bottom edges lie past int32.
    platforms[1] = {int32_max - 20, int32_max - 10, 1};
    bullet_landing_at(1, int32_max - 15, int32_max - 9);
    update_bullets();
    EXPECT_EQ(bullets[1].state, impact_start);

    // A bullet moving past the limit wraps instead of overflowing.
    bullets[2] = {1, int32_max - 3, 0, 1, 1, 50};
    bullets[3] = {1, int32_min + 3, 0, 0, 1, 50};
    update_bullets();
    EXPECT_EQ(bullets[2].x, int32_min + 4);
    EXPECT_EQ(bullets[3].x, int32_max - 4);
}

// The driver's frame, reduced to what bullets see: two passes, each firing on
// the input tick, then the drawing's impact countdown over slots 1..1000.
TEST_F(BulletsTest, FiringOnEveryTickAtAPlatformJustAheadAlternatesTwoSlots)
{
    platforms[1] = {100, 100, 1};
    TickCounter fire_tick;
    std::vector<int32_t> taken;
    for (int frame = 0; frame < 100 && taken.size() < 6; ++frame) {
        for (int pass = 0; pass < 2; ++pass) {
            if (fire_tick.count()) {
                spawn_bullet(90, 110, 1);
                for (int32_t slot = 1; slot <= bullet_slots; ++slot)
                    if (bullets[slot].state == 1)
                        taken.push_back(slot);
            }
            update_bullets();
        }
        for (int32_t slot = 1; slot <= 1000; ++slot)
            if (bullets[slot].state < 0)
                ++bullets[slot].state;
    }
    EXPECT_EQ(taken, (std::vector<int32_t>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(the_player().score, 0);
}

} // namespace
