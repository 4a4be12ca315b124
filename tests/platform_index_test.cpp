// SPDX-License-Identifier: GPL-3.0-or-later
// Every search through the platform index against the plain scan over all
// 5000 slots that it stands for, on random crowded levels: the same slots,
// the same first match in slot order, the same outcome. And its contract:
// each writer tells it, and a write nobody told it of is caught.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "base/numbers.h"
#include "gameplay/bullets.h"
#include "gameplay/enemies.h"
#include "gameplay/platform_index.h"
#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "support/game_test.h"
#include "world/level_file.h"
#include "world/world.h"

// Records are written with designated initialisers naming only the fields in
// play; the rest are zero, as in a level file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

constexpr int32_t right_code = 275;
constexpr int32_t left_code = 276;
constexpr int32_t no_picture = 6;  // a platform image with nothing loaded
constexpr int levels = 12;

class PlatformIndexTest : public GameTest {
protected:
    // The seed is fixed and each test gets its own generator, so a failing level comes back on the
    // next run. A different standard library may still turn the same seed into other levels.
    std::mt19937 random{15};

    int32_t between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); }

    // The list must not be empty, since between() needs its low end no higher than its high end.
    template <typename T>
    T one_of(std::initializer_list<T> choices) { return choices.begin()[between(0, int32_t(choices.size()) - 1)]; }

    SDL_Surface* random_picture()
    {
        return make_surface(one_of({1, 2, 3, 5, 17, 40, 96}), one_of({1, 2, 5, 24, 40}));
    }

    void random_platform_pictures()
    {
        // Only images 1 to 5 get a picture. Image 6, no_picture, stays empty, so platforms that
        // use it have no size and must be passed over by both searches.
        for (int image = 1; image <= 5; ++image)
            platform_images[image] = random_picture();
        note_pictures_changed();
    }

    // Pictures of odd sizes, narrow ones among them, and a crowd of platforms
    // around the origin: empty slots, slots without a picture, overlaps.
    void random_level()
    {
        random_platform_pictures();
        for (int n = 1; n <= 16; ++n)
            player_images[n] = random_picture();
        // About 1500 of the 5000 slots are written. Images run from 0 to 6, so two in seven of
        // those are either an empty slot or one without a picture, and gaps fall between the solid
        // ones.
        for (int32_t slot = 1; slot <= platform_slots; ++slot)
            platforms[slot] = between(0, 9) < 3 ? Platform{between(-300, 300), between(-150, 260), between(0, no_picture)}
                                                : Platform{};
        // The index learns of a changed table only by being told, so this has to follow the writes
        // above before any search.
        note_platforms_written();
    }

    void random_player()
    {
        Player& p = the_player();
        p.x = between(-320, 320);
        p.y = between(-160, 270);
        p.vy = static_cast<float>(between(-1200, 1200)) / 100.0f;
        p.facing = between(0, 1);
        p.frame = between(0, 9) == 0 ? 7 : between(1, 4);  // sometimes no walking picture
        p.grounded = between(0, 1);
    }
};

// There is no size for an empty slot, image 0, nor for one whose picture is not loaded, so the
// plain scans can test both with one condition.
std::optional<PictureSize> platform_size(int32_t slot)
{
    return platforms[slot].image == 0 ? std::nullopt : platform_picture(platforms[slot].image);
}

// The index must follow the table and, with the table unchanged, the pictures.
TEST_F(PlatformIndexTest, FindsTheSlotsAPlainFilterFinds)
{
    // Odd rounds change the pictures and leave the table alone, so an index that watched only the
    // table would go on using the old widths.
    for (int round = 0; round < 2 * levels; ++round) {
        if (round % 2 == 0)
            random_level();
        else
            random_platform_pictures();
        refresh_platform_index();
        for (int query = 0; query < 200; ++query) {
            // high may lie up to 5 below low. The filter still has an answer then: for low 10 and
            // high 5, a platform at 0 that is 40 wide matches, as 0 < 5 and 40 > 10.
            const int64_t low = between(-450, 450), high = low + between(-5, 150);
            std::vector<int32_t> plain;
            for (int32_t slot = 1; slot <= platform_slots; ++slot) {
                std::optional<PictureSize> size = platform_size(slot);
                // Both comparisons are strict, so a platform that merely touches an end of the
                // range is left out. The sum is made in 64 bits so that it cannot overflow.
                if (size && platforms[slot].x < high && int64_t{platforms[slot].x} + size->w > low)
                    plain.push_back(slot);
            }
            std::span<const int32_t> indexed = platforms_reaching(low, high);
            // The order is compared too, because callers that stop at the first match depend on
            // ascending slots.
            ASSERT_EQ(std::vector<int32_t>(indexed.begin(), indexed.end()), plain)
                << "round " << round << ": " << low << ".." << high;
        }
    }
}

// The game's own passes with their scans over every slot, as the index stands for.
const PlayerSources& every_slot()
{
    // Slots count from 1, so the list starts there. It is static because the sources below keep
    // only a span over it, which would dangle if the vector went away.
    static const std::vector<int32_t> slots = [] {
        std::vector<int32_t> all(platform_slots);
        std::iota(all.begin(), all.end(), 1);
        return all;
    }();
    static const PlayerSources sources{game_sources.read_key, std::span<const int32_t>(slots)};
    return sources;
}

// This is the game's own step with only the slot list exchanged, so a different ending points to
// the index and not to a second copy of the physics.
void plain_physics_step()
{
    apply_player_physics(every_slot());
}

// The floating-point fields are compared exactly: both runs do the same arithmetic from the same
// start, so even a last-bit difference means that different platforms were met.
bool same(const Player& a, const Player& b)
{
    return a.x == b.x && a.y == b.y && a.vy == b.vy && a.facing == b.facing && a.frame == b.frame
        && a.grounded == b.grounded;
}

TEST_F(PlatformIndexTest, PhysicsStepsEndWhereThePlainScanEnds)
{
    int met = 0;
    for (int level = 0; level < levels; ++level) {
        random_level();
        for (int trial = 0; trial < 60; ++trial) {
            random_player();
            const Player start = the_player();
            plain_physics_step();
            const Player expected = the_player();
            // The first run moved the player, so the saved start goes back before the indexed run.
            the_player() = start;
            apply_player_physics();
            ASSERT_TRUE(same(the_player(), expected))
                << "level " << level << " trial " << trial << ": y " << the_player().y << " not " << expected.y;
            // This counts the trials that end with no vertical speed, leaving out players who
            // began at or below the floor.
            met += expected.vy == 0 && start.y < floor_y ? 1 : 0;
        }
    }
    EXPECT_GT(met, levels * 5);  // the levels are crowded enough for bumps and landings
}

TEST_F(PlatformIndexTest, WalkingIsBlockedWhereThePlainScanBlocksIt)
{
    key_right = right_code;
    key_left = left_code;
    int blocked = 0;
    for (int level = 0; level < levels; ++level) {
        random_level();
        for (int trial = 0; trial < 60; ++trial) {
            random_player();
            const int32_t code = one_of({right_code, left_code});
            Player& p = the_player();
            const Player start = p;
            // The input pass may advance the tick, so it is saved with the player and both runs
            // begin on the same one.
            const auto tick = input_tick;
            key_state = {};
            // -1 in key_state marks the key as held. The table was just cleared, so this is the
            // only one down.
            key_state[code] = -1;
            handle_player_input(every_slot());
            const Player expected = p;
            p = start;
            input_tick = tick;
            handle_player_input();
            ASSERT_TRUE(same(p, expected)) << "level " << level << " trial " << trial;
            blocked += expected.x == start.x ? 1 : 0;
        }
    }
    // If hardly any walk were blocked, the two runs would agree without the platforms mattering.
    EXPECT_GT(blocked, levels * 5);
}

TEST_F(PlatformIndexTest, BeetlesStandOnThePlatformThePlainScanFinds)
{
    // The walking frames share one 20 by 16 picture, so the expected values do not depend on the
    // frame shown. The same 20 and 16 return in the sums below.
    enemy_images[1][1] = make_surface(20, 16);
    for (int frame = 2; frame <= 4; ++frame)
        enemy_images[1][frame] = enemy_images[1][1];
    int standing = 0;
    for (int level = 0; level < levels; ++level) {
        random_level();
        reset_ticks();
        for (int32_t slot = 1; slot <= enemy_slots; ++slot)
            enemies[slot] = slot <= 400 ? Enemy{.x = between(-320, 320), .y = between(-200, 149), .type = beetle_type} : Enemy{};
        // update_enemies() writes the beetles in place, and the expected values need where they
        // stood before.
        const auto before = enemies;
        update_enemies();
        for (int32_t slot = 1; slot <= 400; ++slot) {
            const Enemy& e = before[slot];
            Enemy expected = e;
            // A beetle with no platform across its x keeps its height and gets this fixed range.
            expected.min_offset = -250;
            expected.max_offset = 250;
            for (int32_t p = 1; p <= platform_slots; ++p) {
                std::optional<PictureSize> size = platform_size(p);
                // Only x is tested, strictly between the platform's edges. Height plays no part,
                // so a platform far above or below counts as well, and the lowest matching slot
                // wins through the break.
                if (size && platforms[p].x < e.x && e.x < int64_t{platforms[p].x} + size->w) {
                    expected.min_offset = platforms[p].x - e.x;
                    // For a beetle at 110 and a platform at 100, 40 wide and with y 50, the
                    // offsets are -10 and 10 and the new y is 34. The 20 keeps the picture's right
                    // side from passing the platform's end.
                    expected.max_offset = platforms[p].x + size->w - e.x - 20;
                    expected.y = platforms[p].y - 16;
                    ++standing;
                    break;
                }
            }
            const Enemy& got = enemies[slot];
            ASSERT_EQ(got.min_offset, expected.min_offset) << "beetle " << slot;
            ASSERT_EQ(got.max_offset, expected.max_offset) << "beetle " << slot;
            ASSERT_EQ(got.y, expected.y) << "beetle " << slot;
        }
    }
    EXPECT_GT(standing, levels * 50);
}

// Enemies hardy enough never to fall, so every strike before the platform
// that stops a bullet shows in the hit points and the score.
TEST_F(PlatformIndexTest, BulletsStrikeWhatThePlainScanStrikes)
{
    enemy_images[2][1] = make_surface(30, 20);
    int stopped = 0;
    for (int level = 0; level < levels; ++level) {
        random_level();
        reset_ticks();
        for (int n = 1; n <= 6; ++n)
            bullet_images[n] = random_picture();
        for (int32_t slot = 1; slot <= enemy_slots; ++slot)
            enemies[slot] = between(0, 9) == 0
                ? Enemy{.x = between(-300, 300), .y = between(-150, 260), .type = frog_type, .hit_points = 1000000}
                : Enemy{};
        for (int32_t slot = 1; slot <= 40; ++slot)
            bullets[slot] = {.state = 1, .x = between(-330, 330), .y = between(-160, 270),
                             .direction = between(0, 1), .frame = between(1, 3), .life = 50};
        the_player().score = 0;

        // The expected results are worked out before update_bullets() runs, while the bullets and
        // enemies are still in their starting state.
        const auto hit_points_before = enemies;
        std::vector<int32_t> expected_state(41);
        int32_t expected_score = 0;
        std::vector<int32_t> strikes(enemy_slots + 1);
        for (int32_t slot = 1; slot <= 40; ++slot) {
            const Bullet& b = bullets[slot];
            // The bullet moves first and is tested where it arrives, not along the way.
            const int64_t x = b.direction != 0 ? b.x + bullet_speed : b.x - bullet_speed;
            const PictureSize size = *bullet_picture(b.direction * 3 + b.frame);
            const int64_t xl = x, xr = x + size.w;
            // The height tested is the middle of the picture, with halves going to even: y 10 and
            // a height of 5 give 12.5, so 12.
            const int64_t ym = round_to_int32(static_cast<long double>(b.y) + size.h / 2.0L);
            auto struck = [&](int32_t left, int32_t top, PictureSize box) {
                // One of the bullet's side edges must lie strictly inside the box. A bullet from 0
                // to 96 therefore misses a box from 10 to 20, since both its edges are outside.
                const bool across = (left < xl && xl < left + box.w) || (left < xr && xr < left + box.w);
                return across && top < ym && ym < top + box.h;
            };
            expected_state[slot] = 1;
            // Platform and enemy tables are walked together, the platform first in each slot. A
            // platform ends the scan, so enemies in its slot and later ones are spared, while an
            // enemy does not: one bullet can strike several enemies.
            for (int32_t s = 1; s <= platform_slots; ++s) {
                std::optional<PictureSize> plat = platform_size(s);
                if (plat && struck(platforms[s].x, platforms[s].y, *plat)) {
                    expected_state[slot] = impact_start;
                    ++stopped;
                    break;
                }
                const Enemy& e = enemies[s];
                if (e.type != 0 && struck(e.x, e.y, *enemy_picture(2, 1))) {
                    expected_state[slot] = impact_start;
                    ++strikes[s];
                    expected_score += hit_score;
                }
            }
        }
        update_bullets();
        for (int32_t slot = 1; slot <= 40; ++slot)
            ASSERT_EQ(bullets[slot].state, expected_state[slot]) << "level " << level << " bullet " << slot;
        for (int32_t s = 1; s <= enemy_slots; ++s)
            ASSERT_EQ(enemies[s].hit_points, hit_points_before[s].hit_points - strikes[s]) << "enemy " << s;
        EXPECT_EQ(the_player().score, expected_score);
    }
    EXPECT_GT(stopped, levels * 5);
}

// Each writer of the platforms or of their pictures tells the index, so the
// next search sees what it wrote.
TEST_F(PlatformIndexTest, EveryWriterTellsTheIndex)
{
    // A level file whose only platform is slot 2.
    std::FILE* level = std::tmpfile();
    ASSERT_NE(level, nullptr);
    platforms[2] = {0, 0, 1};
    ASSERT_TRUE(write_level(level));

    struct Case {
        const char* writer;
        std::function<void()> write;
        std::vector<int32_t> found;
    };
    const Case cases[] = {
        {"read_level", [&] { std::rewind(level); read_level(level); }, {2}},
        {"reset_world", [] { reset_world(); }, {}},
        {"reset_images", [] { reset_images(); }, {}},
    };
    for (const Case& c : cases) {
        // Each case starts with a single platform in slot 1 that the index is shown to know. None
        // of the expected lists is {1}, so a writer that failed to tell the index cannot pass on
        // the old answer.
        platforms = {};
        platforms[1] = {0, 0, 1};
        platform_images[1] = make_surface(10, 10);
        note_platforms_written();
        note_pictures_changed();
        refresh_platform_index();
        ASSERT_EQ(platforms_reaching(-5, 5).size(), 1u);
        c.write();
        // The test itself sends no note between the write and this refresh; the writer has to have
        // done so.
        refresh_platform_index();
        std::span<const int32_t> found = platforms_reaching(-5, 5);
        EXPECT_EQ(std::vector<int32_t>(found.begin(), found.end()), c.found) << c.writer;
    }
    std::fclose(level);
}

using PlatformIndexDeathTest = PlatformIndexTest;

// Test programs link the check that catches a writer that did not tell the index.
TEST_F(PlatformIndexDeathTest, AChangeNobodyToldOfEndsTheProgram)
{
    platforms[1] = {0, 0, 1};
    platform_images[1] = make_surface(10, 10);
    note_platforms_written();
    note_pictures_changed();
    refresh_platform_index();

    platforms[1].x = 3;
    // EXPECT_DEATH runs the call in a child process, so the index in this process keeps what it
    // last recorded and the test can go on.
    EXPECT_DEATH(refresh_platform_index(), "without note_platforms_written");
    // Putting x back makes the table match the index again, so the next death can come only from
    // the changed picture.
    platforms[1].x = 0;
    platform_images[1] = make_surface(12, 10);
    EXPECT_DEATH(refresh_platform_index(), "without note_pictures_changed");
    // Once the change has been reported, the same refresh must go through in this process.
    note_pictures_changed();
    refresh_platform_index();
}

} // namespace
