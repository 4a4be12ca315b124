// SPDX-License-Identifier: GPL-3.0-or-later
// One game-over frame's particle work, a burst and an update, over a table
// kept full the way a long game over keeps it.
#include <benchmark/benchmark.h>

#include "gameplay/particles.h"
#include "gameplay/random.h"
#include "world/world.h"

namespace {

void game_over_frame(benchmark::State& state)
{
    reset_world();
    reset_random();
    for (auto _ : state) {
        spawn_particles(320, 170);
        update_particles();
    }
    benchmark::DoNotOptimize(particles.data());
}

// The worst burst: every slot taken, so each particle searches the whole table.
void burst_into_full_table(benchmark::State& state)
{
    reset_world();
    reset_random();
    for (Particle& p : particles)
        p = {0.0, 0.0, 49, 1, 0.0, 1.0, 0.0, 0.0};
    for (auto _ : state)
        spawn_particles(320, 170);
    benchmark::DoNotOptimize(particles.data());
}

} // namespace

BENCHMARK(game_over_frame);
BENCHMARK(burst_into_full_table);
