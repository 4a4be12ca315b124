// SPDX-License-Identifier: GPL-3.0-or-later
// Particle bursts and their flight. A burst of n particles draws 1 + 4n
// values of the random sequence: its count, then each particle's life,
// image, vx and vy.
#include "gameplay/particles.h"

#include "base/numbers.h"
#include "gameplay/random.h"
#include "world/world.h"

namespace {

constexpr long double count_choices = 255.0L;
constexpr long double life_choices = 50.0L;
constexpr long double image_choices = 3.0L;
constexpr long double speed_spread = 10.0L;
constexpr long double speed_offset = -5.0L;
constexpr double particle_gravity = 1.0;

long double draw()
{
    return random_unit();
}

} // namespace

void spawn_particles(int32_t x, int32_t y)
{
    int32_t count = floor_to_int32(draw() * count_choices);
    // No slot frees up during a burst, so the search for the next free slot
    // can go on from the last one taken instead of starting again at slot 1.
    int32_t slot = 1;
    for (int32_t n = 0; n < count; ++n) {
        while (slot <= particle_slots && particles[slot].image != 0)
            ++slot;
        // All four values are drawn even when the table is full, so the
        // sequence never depends on how many particles are alive.
        int32_t life = floor_to_int32(draw() * life_choices);
        int32_t image = floor_to_int32(draw() * image_choices) + 1;
        double vx = store_double(draw() * speed_spread + speed_offset);
        double vy = store_double(draw() * speed_spread + speed_offset);
        if (slot > particle_slots)
            continue;
        particles[slot] = {static_cast<double>(x), static_cast<double>(y), life, image,
                           0.0, particle_gravity, vx, vy};
    }
}

void update_particles()
{
    for (int32_t slot = 1; slot <= particle_slots; ++slot) {
        Particle& p = particles[slot];
        if (p.image == 0)
            continue;
        // Moves with the speed it had before this step.
        p.x = store_double(static_cast<long double>(p.x) + p.vx);
        p.y = store_double(static_cast<long double>(p.y) + p.vy);
        p.vx = store_double(static_cast<long double>(p.vx) + p.ax);
        p.vy = store_double(static_cast<long double>(p.vy) + p.ay);
        p.life = saturating_sub(p.life, 1);
        if (p.life < 1)
            p.image = 0;
    }
}
