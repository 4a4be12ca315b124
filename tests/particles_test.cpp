// SPDX-License-Identifier: GPL-3.0-or-later
// Particles: the draws of a burst, slot use, flight, and the random sequence.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/numbers.h"
#include "gameplay/particles.h"
#include "gameplay/random.h"
#include "support/game_test.h"
#include "world/world.h"

namespace {

// Bursts are checked by replaying the random sequence: a test draws the values itself, resets the
// sequence, lets spawn_particles() draw them again and compares. This holds only while the number
// and order of draws agree, so one extra draw in a burst shifts what follows and fails here. Slots
// run from 1 to particle_slots, and an image of 0 marks a free one.
class ParticlesTest : public GameTest {
protected:
    // How many values of the sequence come before the first one that gives a
    // burst of no particles.
    int draws_before_an_empty_burst()
    {
        reset_random();
        for (int n = 0;; ++n) {
            // A burst's count is the floor of draw * 255, so a product below 1 means no particles.
            // With draws in steps of 1/32768 that is steps 0 to 128: 128 * 255 / 32768 is about
            // 0.996, and 129 gives more than 1.
            if (random_unit() * 255.0 < 1.0) {
                // The search used up draws, so the sequence is rewound and the caller can skip n
                // values from the start.
                reset_random();
                return n;
            }
        }
    }

    void skip_draws(int n)
    {
        for (int i = 0; i < n; ++i)
            random_unit();
    }

    std::vector<int32_t> live_slots()
    {
        std::vector<int32_t> slots;
        for (int32_t slot = 1; slot <= particle_slots; ++slot)
            if (particles[slot].image != 0)
                slots.push_back(slot);
        return slots;
    }
};

TEST_F(ParticlesTest, RandomUnitGivesFifteenBitStepsSpreadOverTheUnitRange)
{
    constexpr int buckets = 16;
    // This is four draws for each possible value, or 8192 per bucket on average. The checks below
    // allow a tenth either way.
    constexpr int draws = 32768 * 4;
    std::vector<int> seen(buckets);
    for (int i = 0; i < draws; ++i) {
        double u = random_unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // 32768 is a power of two, so the product is exact and a whole result proves that the draw
        // was a multiple of 1/32768.
        double steps = u * 32768.0;
        ASSERT_EQ(steps, std::floor(steps)) << u;
        // Each bucket spans 2048 steps, so the largest step, 32767, falls in bucket 15 and the
        // index stays in range.
        ++seen[floor_to_int32(steps) / (32768 / buckets)];
    }
    for (int count : seen) {
        EXPECT_GT(count, draws / buckets * 9 / 10);
        EXPECT_LT(count, draws / buckets * 11 / 10);
    }
}

TEST_F(ParticlesTest, ResetRandomStartsTheSameSequenceAgain)
{
    std::vector<double> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(random_unit());
    reset_random();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(random_unit(), first[i]) << "draw " << i;
}

// The count first, then life, image, vx and vy of each particle in turn.
TEST_F(ParticlesTest, ABurstDrawsItsCountThenFourValuesPerParticle)
{
    double count_draw = random_unit();
    // The largest draw, 32767/32768, gives 254.99, so a burst has at most 254 particles.
    int count = floor_to_int32(count_draw * 255.0L);
    ASSERT_GT(count, 0) << "the sequence should open with a non-empty burst";
    std::vector<Particle> expected;
    for (int i = 0; i < count; ++i) {
        Particle p{};
        p.x = -3;
        p.y = 12;
        // Each draw has its own statement because the order is what is being tested. Life comes
        // out as 0 to 49, image as 1 to 3, and each speed from -5 to just under 5.
        p.life = floor_to_int32(random_unit() * 50.0L);
        p.image = floor_to_int32(random_unit() * 3.0L) + 1;
        p.ax = 0.0;
        p.ay = 1.0;
        p.vx = random_unit() * 10.0 - 5.0;
        p.vy = random_unit() * 10.0 - 5.0;
        expected.push_back(p);
    }
    // This is the first value after the burst. Meeting it again at the end shows that
    // spawn_particles() made exactly as many draws as the loop above.
    double next = random_unit();

    reset_random();
    spawn_particles(-3, 12);
    for (int i = 0; i < count; ++i) {
        const Particle& p = particles[i + 1];
        const Particle& e = expected[i];
        EXPECT_EQ(p.x, e.x);
        EXPECT_EQ(p.y, e.y);
        EXPECT_EQ(p.life, e.life) << "particle " << i + 1;
        EXPECT_EQ(p.image, e.image) << "particle " << i + 1;
        EXPECT_EQ(p.ax, e.ax);
        EXPECT_EQ(p.ay, e.ay);
        EXPECT_EQ(p.vx, e.vx) << "particle " << i + 1;
        EXPECT_EQ(p.vy, e.vy) << "particle " << i + 1;
    }
    EXPECT_EQ(particles[count + 1].image, 0);
    EXPECT_EQ(random_unit(), next);
}

TEST_F(ParticlesTest, AnEmptyBurstDrawsOnlyItsCount)
{
    int before = draws_before_an_empty_burst();
    // The skip passes the leading values, the empty burst's own count and one more. After the
    // spawn below, one draw is therefore thrown away before the comparison.
    skip_draws(before + 2);
    double after_empty = random_unit();

    reset_random();
    skip_draws(before);
    spawn_particles(0, 0);
    EXPECT_TRUE(live_slots().empty());
    random_unit();
    EXPECT_EQ(random_unit(), after_empty);
}

TEST_F(ParticlesTest, AFullTableDropsTheBurstButStillDrawsItsValues)
{
    spawn_particles(0, 0);
    // A burst of one would fit the single free slot and leave nothing to drop.
    ASSERT_GT(live_slots().size(), 1u);
    double after_burst = random_unit();

    reset_world();
    reset_random();
    for (int32_t slot = 1; slot <= particle_slots; ++slot)
        particles[slot] = {1.0, 2.0, 40, 2, 0.0, 1.0, 0.5, 0.5};
    // One slot near the end is free: the burst's first particle takes it and
    // the rest find no room.
    particles[4990].image = 0;
    auto before = particles;
    spawn_particles(7, 7);
    EXPECT_EQ(particles[4990].x, 7.0);
    EXPECT_NE(particles[4990].image, 0);
    // The one slot that may change is put back, so the comparison can cover the whole table.
    particles[4990] = before[4990];
    EXPECT_EQ(0, std::memcmp(&before, &particles, sizeof particles));
    EXPECT_EQ(random_unit(), after_burst);
}

TEST_F(ParticlesTest, EveryBurstTakesTheLowestFreeSlots)
{
    spawn_particles(0, 0);
    std::vector<int32_t> first = live_slots();
    ASSERT_GT(first.size(), 5u);
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], static_cast<int32_t>(i + 1));

    particles[2].image = 0;
    particles[4].image = 0;
    int32_t end = static_cast<int32_t>(first.size());
    int32_t far = end + 10;
    // This occupied slot lies past a gap of nine free ones. The burst may fill the gap but must
    // step over this slot, whose x stays 0.
    particles[far].image = 3;
    // Bursts may be empty, so burst until slot 2 is taken; the fixed sequence
    // gives that burst more than two particles.
    int32_t x = 0;
    // Each burst gets its own x, so a slot's x tells which burst filled it. The limit ends the
    // loop if slot 2 is never taken.
    while (particles[2].image == 0 && x < 1000)
        spawn_particles(++x, 0);
    ASSERT_EQ(particles[2].x, x);
    EXPECT_EQ(particles[4].x, x);
    EXPECT_EQ(particles[end + 1].x, x);
    EXPECT_EQ(particles[far].x, 0.0);
}

TEST_F(ParticlesTest, AnUpdateMovesThenAcceleratesThenAgesAndFrees)
{
    struct Case {
        int32_t life;
        bool alive_after_one;
    };
    for (Case c : std::vector<Case>{{0, false}, {1, false}, {2, true}, {49, true}}) {
        // The move uses the old speed: y goes from 20 to 16 with vy -4, and only then does vy
        // become -3. A slot is freed once life falls to 0 or below, and freeing clears the image
        // but leaves the other fields readable.
        particles[1] = {10.0, 20.0, c.life, 2, 0.0, 1.0, 1.5, -4.0};
        update_particles();
        const Particle& p = particles[1];
        EXPECT_EQ(p.image != 0, c.alive_after_one) << "life " << c.life;
        EXPECT_EQ(p.x, 11.5) << "life " << c.life;
        EXPECT_EQ(p.y, 16.0) << "life " << c.life;
        EXPECT_EQ(p.vy, -3.0) << "life " << c.life;
        EXPECT_EQ(p.life, c.life - 1) << "life " << c.life;
    }
}

TEST_F(ParticlesTest, AParticleFollowsItsArcUntilItsLifeRunsOut)
{
    const double x0 = 100, y0 = 50, vx0 = -2.5, vy0 = -4.0;
    const int life = 9;
    particles[3] = {x0, y0, life, 1, 0.0, 1.0, vx0, vy0};
    particles[1] = {0, 0, 0, 0, 0.0, 1.0, 9.0, 9.0};  // free: left alone
    for (int k = 1; k <= life; ++k) {
        ASSERT_NE(particles[3].image, 0) << "step " << k;
        update_particles();
        EXPECT_EQ(particles[3].x, x0 + k * vx0) << "step " << k;
        // Because the move comes before the acceleration, the steps in y are vy0, vy0 + 1, vy0 + 2
        // and so on. After three steps y is 50 - 4 - 3 - 2 = 41, which is 50 - 12 + 3 by the
        // formula. These values are exact in binary, so equality is fair.
        EXPECT_EQ(particles[3].y, y0 + k * vy0 + k * (k - 1) / 2.0) << "step " << k;
    }
    EXPECT_EQ(particles[3].image, 0);
    EXPECT_EQ(particles[1].x, 0.0);
}

TEST_F(ParticlesTest, TheSameEventsGiveTheSameBurstsInEveryRun)
{
    auto play = [] {
        for (int frame = 0; frame < 30; ++frame) {
            spawn_particles(frame * 3, -frame);
            update_particles();
        }
    };
    play();
    auto first = particles;
    // Both resets are needed: the bytes compared include whatever freed slots still hold, and the
    // bursts depend on where the sequence stands.
    reset_world();
    reset_random();
    play();
    EXPECT_EQ(0, std::memcmp(&first, &particles, sizeof particles));
    // Without this, two runs that spawned nothing would also compare equal.
    EXPECT_FALSE(live_slots().empty());
}

} // namespace
