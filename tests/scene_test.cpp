// SPDX-License-Identifier: GPL-3.0-or-later
// draw_scene: which picture each thing shows, the order things cover each
// other, the camera, the slots drawn and the bullets' impact countdown.
#include <cstdint>
#include <limits>

#include "gameplay/enemy_kinds.h"
#include "graphics/images.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "support/game_test.h"
#include "support/graphics_pixels.h"
#include "support/int32_limits.h"
#include "world/world.h"

namespace {

// The tests give each picture table small plain squares, fill slots of the world's arrays, call
// draw_scene or draw_level and read single pixels back. A pixel is compared with the colour of the
// picture expected there, or with this sentinel, which none of the fixture's squares use and which
// therefore means that nothing was drawn. Drawing does not clear the screen, so a test that draws
// again and looks for an empty spot paints the sentinel first. Drawing also changes the world: it
// counts the bullets' impacts on, so the number of draw_scene calls matters.
constexpr uint32_t sentinel = 0x123456;

// Things built field by field, the rest zero.
Enemy enemy_at(int32_t x, int32_t y, int32_t type, int32_t facing = 0, int32_t anim = 0)
{
    Enemy e{};
    e.x = x;
    e.y = y;
    e.type = type;
    e.facing = facing;
    e.anim = anim;
    return e;
}

// A state of 1 is a bullet in flight, a negative state an impact counting up to 0, and 0 a free
// slot. In flight the expected picture is direction * 3 + frame, so direction 1 with frame 2 shows
// picture 5; an impact shows 7 + direction.
Bullet bullet_at(int32_t x, int32_t y, int32_t state, int32_t direction, int32_t frame)
{
    Bullet b{};
    b.x = x;
    b.y = y;
    b.state = state;
    b.direction = direction;
    b.frame = frame;
    return b;
}

Particle particle_at(double x, double y, int32_t image)
{
    Particle p{};
    p.x = x;
    p.y = y;
    p.image = image;
    return p;
}

Player player_at(int32_t x, int32_t y, int32_t health, int32_t facing = 0, int32_t shooting = 0,
                 int32_t frame = 1)
{
    Player p{};
    p.x = x;
    p.y = y;
    p.health = health;
    p.facing = facing;
    p.shooting = shooting;
    p.frame = frame;
    return p;
}

// Every picture is a 4x4 square of a colour of its own, so a pixel tells
// which picture was drawn there. The player's health is 0 (not drawn) unless
// a test sets it.
class SceneTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The tables are filled from index 1, since picture numbers start there; digits and
        // background stay unset until a test needs them.
        for (int n = 1; n <= 16; ++n)
            player_images[n] = square(0x010000u * n);
        for (int n = 1; n <= 8; ++n)
            bullet_images[n] = square(0x000100u * n);
        for (int n = 1; n <= 3; ++n)
            mask_images[n] = square(0x000010u * n);
        for (int n = 1; n <= 5; ++n)
            platform_images[n] = square(0x100000u * n);
        // Each type takes a block of four steps, so no two enemy pictures share a colour: type 1
        // frame 1 gives step 5 (0x005000), type 5 frame 4 gives step 24 (0x018000).
        for (int t = 1; t <= 5; ++t)
            for (int f = 1; f <= 4; ++f)
                enemy_images[t][f] = square(0x001000u * (t * 4 + f));
        for (int n = 1; n <= 4; ++n)
            particle_images[n] = square(0x000001u * n);
        paint(screen, sentinel);
    }

    SDL_Surface* square(uint32_t rgb)
    {
        SDL_Surface* surface = make_surface(4, 4);
        paint(surface, rgb);
        return surface;
    }

    // Reading the expected colour from the picture itself keeps the tests free of the numbers
    // chosen in SetUp.
    static uint32_t colour_of(SDL_Surface* picture) { return pixel_at(picture, 0, 0); }

    // The pixel at a spot clear of the health bar and the score.
    static uint32_t at(int x, int y) { return pixel_at(screen, x, y); }
};

// Standing, the index is the frame, plus 8 when facing is 1. Shooting has two pictures for four
// frames, 4 + (frame + 1) / 2 with the same 8 added: frame 3 gives 6, or 14 when facing is 1.
TEST_F(SceneTest, PlayerPictureForEveryPose)
{
    struct Case { int32_t facing, shooting, frame, index; };
    const Case cases[] = {
        {0, 0, 1, 1}, {0, 0, 4, 4}, {1, 0, 1, 9}, {1, 0, 4, 12},
        {0, 1, 1, 5}, {0, 1, 2, 5}, {0, 1, 3, 6}, {0, 1, 4, 6},
        {1, 1, 1, 13}, {1, 1, 2, 13}, {1, 1, 3, 14}, {1, 1, 4, 14},
    };
    for (const Case& c : cases) {
        the_player() = player_at(200, 100, 15, c.facing, c.shooting, c.frame);
        draw_scene();
        EXPECT_EQ(at(200, 100), colour_of(player_images[c.index]))
            << "facing " << c.facing << " shooting " << c.shooting << " frame " << c.frame;
    }
}

TEST_F(SceneTest, PlayerOnlyWhileHealthAboveZero)
{
    for (const int32_t health : {0, -3}) {
        paint(screen, sentinel);
        the_player() = player_at(200, 100, health);
        draw_scene();
        EXPECT_EQ(at(200, 100), sentinel) << health;
    }
}

// The camera is added to the world position: x 100 + 30 is column 130 and y 107 - 7 is row 100.
// All six kinds share that row, and the untouched column 129 shows that the player's picture
// starts exactly at 130.
TEST_F(SceneTest, EveryWorldPositionGoesThroughTheCamera)
{
    camera_x = 30;
    camera_y = -7;
    the_player().health = 15;
    the_player().frame = 1;
    the_player().x = 100;
    the_player().y = 107;
    platforms[1] = Platform{200, 107, 1};
    enemies[1] = enemy_at(300, 107, beetle_type, 0);
    masks[1] = Mask{400, 107, 1};
    bullets[1] = bullet_at(500, 107, 1, 0, 1);
    particles[1] = particle_at(550.0, 107.0, 1);
    draw_scene();
    EXPECT_EQ(at(130, 100), colour_of(player_images[1]));
    EXPECT_EQ(at(230, 100), colour_of(platform_images[1]));
    EXPECT_EQ(at(330, 100), colour_of(enemy_images[1][1]));
    EXPECT_EQ(at(430, 100), colour_of(mask_images[1]));
    EXPECT_EQ(at(530, 100), colour_of(bullet_images[1]));
    EXPECT_EQ(at(580, 100), colour_of(particle_images[1]));
    EXPECT_EQ(at(129, 100), sentinel);
}

// The level's part of the scene onto a surface of a tool's own, through a
// camera of its own: the screen and the game's camera are left alone.
TEST_F(SceneTest, LevelDrawsOntoAnySurfaceThroughAGivenCamera)
{
    SDL_Surface* picture = make_surface(64, 32);
    paint(picture, sentinel);
    // The game's camera is set far from the one passed in. Had draw_level used it, platform 1
    // would land at x 600, outside the 64 pixel wide surface.
    camera_x = 500;
    platforms[1] = Platform{100, 10, 1};
    enemies[1] = enemy_at(110, 10, frog_type, 1, 1);
    masks[1] = Mask{120, 10, 3};
    platforms[1001] = Platform{130, 10, 2};
    bullets[1] = bullet_at(140, 10, 1, 0, 1);
    the_player() = player_at(150, 10, 15);
    // With -100 and 5 passed in, world (100, 10) becomes (0, 15) on the surface. The enemy, with
    // facing and anim both 1, shows frame 4.
    draw_level(picture, -100, 5);
    EXPECT_EQ(pixel_at(picture, 0, 15), colour_of(platform_images[1]));
    EXPECT_EQ(pixel_at(picture, 10, 15), colour_of(enemy_images[2][4]));
    EXPECT_EQ(pixel_at(picture, 20, 15), colour_of(mask_images[3]));
    for (int x : {30, 40, 50})  // beyond the drawn slots, a bullet, the player
        EXPECT_EQ(pixel_at(picture, x, 15), sentinel) << x;
    EXPECT_EQ(pixel_at(picture, 0, 14), sentinel);
    EXPECT_EQ(at(100, 10), sentinel);
    EXPECT_EQ(camera_x, 500);
}

// The order checked is the player first, then platform and enemy slot by slot, then the masks,
// then bullet and particle slot by slot. Spots are 10 pixels apart and pictures 4 wide, so
// neighbouring overlaps do not mix.
TEST_F(SceneTest, WhatCoversWhat)
{
    // Each column of spots is one overlap at x = 10 * spot.
    auto spot = [](int n) { return 100 + 10 * n; };
    the_player().health = 15;
    the_player().frame = 1;
    the_player().x = spot(0);  // under platform 5
    platforms[5] = Platform{spot(0), 50, 2};
    // Enemy i lies over platforms 1..i and under platform i+1.
    platforms[2] = Platform{spot(1), 50, 1};
    enemies[2] = enemy_at(spot(1), 50, frog_type);
    platforms[3] = Platform{spot(2), 50, 3};
    enemies[3] = enemy_at(spot(2), 50, bat_type);
    platforms[4] = Platform{spot(2), 50, 4};
    // A mask in slot 1 lies over the platform and enemy of slot 9.
    platforms[9] = Platform{spot(3), 50, 5};
    enemies[9] = enemy_at(spot(3), 50, bird_type);
    masks[1] = Mask{spot(3), 50, 2};
    // Bullets and particles lie over masks; particle i over bullet i, under bullet i+1.
    masks[2] = Mask{spot(4), 50, 3};
    bullets[6] = bullet_at(spot(4), 50, 1, 1, 2);
    particles[6] = particle_at(spot(4), 50, 2);
    bullets[7] = bullet_at(spot(4), 60, 1, 0, 3);
    // Moved down to row 60, particle 6 meets bullet 7, which must cover it, while bullet 6 on row
    // 50 has only the mask beneath it.
    particles[6].y = 60;
    the_player().y = 50;
    draw_scene();
    EXPECT_EQ(at(spot(0), 50), colour_of(platform_images[2]));
    EXPECT_EQ(at(spot(1), 50), colour_of(enemy_images[2][1]));
    EXPECT_EQ(at(spot(2), 50), colour_of(platform_images[4]));
    EXPECT_EQ(at(spot(3), 50), colour_of(mask_images[2]));
    EXPECT_EQ(at(spot(4), 50), colour_of(bullet_images[5]));
    EXPECT_EQ(at(spot(4), 60), colour_of(bullet_images[3]));

    // With bullet 7 gone, particle 6 shows over bullet 6's spot.
    paint(screen, sentinel);
    // An empty Bullet has state 0 and is not drawn, so what shows after particle 6 returns to row
    // 50 depends on bullet 6 and particle 6 alone.
    bullets[7] = Bullet{};
    particles[6].y = 50;
    draw_scene();
    EXPECT_EQ(at(spot(4), 50), colour_of(particle_images[2]));
}

// The platform lies under the health bar and the mask under the score's digit, so both would show
// through if the HUD were drawn before the scene.
TEST_F(SceneTest, HudLiesOverTheScene)
{
    platforms[1] = Platform{50, 25, 1};
    digit_images[7] = square(0x777777);
    the_player().score = 7;
    masks[1] = Mask{20, 10, 1};
    draw_scene();
    EXPECT_EQ(at(50, 25), 0xffffffu);  // health 0: the white part covers the bar
    EXPECT_EQ(at(20, 10), 0x777777u);
}

// The frame is 1, plus 2 for a nonzero facing, plus 1 for a nonzero anim. Values other than 0 and
// 1 count as set, so -7 and 5 give frame 4.
TEST_F(SceneTest, EnemyFrameFromFacingAndAnim)
{
    struct Case { int32_t facing, anim, frame; };
    const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {1, 1, 4}, {-7, 5, 4}};
    for (const Case& c : cases) {
        enemies[1] = enemy_at(200, 200, bat_type, c.facing, c.anim);
        draw_scene();
        EXPECT_EQ(at(200, 200), colour_of(enemy_images[3][c.frame])) << c.facing << "," << c.anim;
    }
}

// Each call draws the impact and then adds one to the state, so -10 lasts for exactly ten draws.
// The eleventh finds 0, draws nothing and leaves the state at 0.
TEST_F(SceneTest, ImpactCountdownFromMinusTen)
{
    bullets[1] = bullet_at(200, 200, -10, 1, 2);
    for (int32_t step = 1; step <= 10; ++step) {
        paint(screen, sentinel);
        draw_scene();
        EXPECT_EQ(at(200, 200), colour_of(bullet_images[8])) << "frame " << step;
        EXPECT_EQ(bullets[1].state, -10 + step);
    }
    paint(screen, sentinel);
    draw_scene();
    EXPECT_EQ(at(200, 200), sentinel);
    EXPECT_EQ(bullets[1].state, 0);
}

// The picture is drawn before the state is raised, so -1 still shows once and the slot is free
// when the call returns.
TEST_F(SceneTest, ImpactAtMinusOneDrawsAndFreesInOneCall)
{
    bullets[3] = bullet_at(200, 200, -1, 0, 1);
    bullets[4] = bullet_at(300, 200, 1, 0, 1);
    draw_scene();
    EXPECT_EQ(at(200, 200), colour_of(bullet_images[7]));
    EXPECT_EQ(bullets[3].state, 0);
    EXPECT_EQ(bullets[4].state, 1);  // a flying bullet keeps its state
}

// Direction 9 with frame 0 names no picture, but the count must still go on, or the bullet would
// hold its slot for good.
TEST_F(SceneTest, ImpactCountsDownEvenWithoutAPicture)
{
    bullets[1] = bullet_at(200, 200, -2, 9, 0);
    draw_scene();
    EXPECT_EQ(bullets[1].state, -1);
    EXPECT_EQ(at(200, 200), sentinel);
}

// Row 200 holds things in slot 1000, the last one drawn; row 300 holds things in slot 1001, which
// the arrays have but drawing leaves out.
TEST_F(SceneTest, SlotsBeyondAThousandAreNotDrawn)
{
    platforms[1000] = Platform{100, 200, 1};
    enemies[1000] = enemy_at(110, 200, beetle_type);
    masks[1000] = Mask{120, 200, 1};
    bullets[1000] = bullet_at(130, 200, 1, 0, 1);
    particles[1000] = particle_at(140, 200, 1);
    platforms[1001] = Platform{100, 300, 1};
    enemies[1001] = enemy_at(110, 300, beetle_type);
    bullets[1001] = bullet_at(130, 300, -5, 0, 1);
    particles[1001] = particle_at(140, 300, 1);
    draw_scene();
    for (const int x : {100, 110, 120, 130, 140}) {
        EXPECT_NE(at(x, 200), sentinel) << x;
        EXPECT_EQ(at(x, 300), sentinel) << x;
    }
    EXPECT_EQ(bullets[1001].state, -5);  // never counted back, the slot stays taken
}

// Halves go to the even column: 100.5 to 100, 101.5 to 102. The case of -0.5 with camera 101 fixes
// the order of steps: the sum 100.5 rounds to 100, while rounding -0.5 first would give 101.
TEST_F(SceneTest, ParticlesRoundHalfToEvenAfterTheCamera)
{
    struct Case { double x; int32_t camera; int column; };
    const Case cases[] = {
        {100.5, 0, 100}, {101.5, 0, 102}, {99.49, 0, 99}, {-0.5, 101, 100}, {100.25, 0, 100},
    };
    // A picture one pixel wide pins down the exact column; a 4x4 square would also cover the next
    // column that is checked below.
    particle_images[1] = make_surface(1, 1);
    paint(particle_images[1], 0xabcdef);
    for (const Case& c : cases) {
        paint(screen, sentinel);
        camera_x = c.camera;
        particles[1] = particle_at(c.x, 200.0, 1);
        draw_scene();
        EXPECT_EQ(at(c.column, 200), 0xabcdefu) << c.x << " + " << c.camera;
        EXPECT_EQ(at(c.column + 1, 200), sentinel) << c.x << " + " << c.camera;
    }
}

// Level values that name no picture, and positions at the ends of the int32
// range, draw nothing and trouble nothing.
TEST_F(SceneTest, ValuesThatNameNoPictureAreNotDrawn)
{
    platforms[1] = Platform{200, 200, 6};
    platforms[2] = Platform{200, 200, -1};
    platforms[3] = Platform{200, 200, int32_max};
    enemies[1] = enemy_at(200, 200, 6);
    enemies[2] = enemy_at(200, 200, 21);
    enemies[3] = enemy_at(200, 200, int32_min);
    masks[1] = Mask{200, 200, 4};
    masks[2] = Mask{200, 200, int32_min};
    bullets[1] = bullet_at(200, 200, 1, int32_max, int32_max);
    bullets[2] = bullet_at(200, 200, int32_min, int32_min, 0);
    particles[1] = particle_at(200, 200, 5);
    particles[2] = particle_at(200, 200, int32_max);
    the_player() = player_at(200, 200, 15, int32_max, 1, int32_min);
    draw_scene();
    EXPECT_EQ(at(200, 200), sentinel);
    // The count goes up by one even from the lowest int32 value, though no picture was found for
    // this impact.
    EXPECT_EQ(bullets[2].state, int32_min + 1);
}

TEST_F(SceneTest, FarOffThingsStayOffScreen)
{
    // Adding this camera to the platform's x exceeds int32. The particle's 1e300 and NaN cannot be
    // converted to an integer with a defined result, so they must be ruled out before any
    // conversion.
    camera_x = int32_max;
    camera_y = int32_min;
    platforms[1] = Platform{int32_max, int32_max, 1};
    enemies[1] = enemy_at(0, 0, beetle_type);
    particles[1] = particle_at(1e300, std::numeric_limits<double>::quiet_NaN(), 1);
    draw_scene();
    // SDL 1.2 keeps a rectangle's x in 16 bits, and the low 16 bits of -65536 are all zero.
    // Without a check on the full value the platform would appear at the left edge, within the
    // eight columns read below.
    camera_x = -65536;
    camera_y = 0;
    platforms[1] = Platform{0, 200, 1};  // would wrap onto x = 0
    draw_scene();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(at(x, 200), sentinel) << x;
}

TEST_F(SceneTest, BackgroundFollowsTheCameraFromAbove)
{
    background_image = make_surface(640, 480);
    paint(background_image, 0x00aa00);
    paint_pixel(background_image, 0, 320, 0xbbbbbb);
    // The background repeats every 640 pixels, so 1927 leaves a shift of 7 and the marked column 0
    // lands at x 7. With camera_y at 100 the marked row 320 lands on row 100, which puts the
    // picture's top edge at -220.
    camera_x = 640 * 3 + 7;
    camera_y = 100;
    draw_scene();
    EXPECT_EQ(at(7, 100), 0xbbbbbbu);
    EXPECT_EQ(at(7, 99), 0x00aa00u);
}

// With the picture tables emptied, the platform, the player and the score's digits have nothing to
// show. The bar needs no picture, and at health 15 its spot is blue where health 0 gave white.
TEST_F(SceneTest, NothingLoadedDrawsOnlyTheBar)
{
    reset_images();
    the_player().health = 15;
    the_player().frame = 1;
    platforms[1] = Platform{200, 200, 1};
    draw_scene();
    EXPECT_EQ(at(200, 200), sentinel);
    EXPECT_EQ(at(20, 10), sentinel);
    EXPECT_EQ(at(50, 25), 0x0000ffu);
}

} // namespace
