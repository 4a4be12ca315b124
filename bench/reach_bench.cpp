// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level's reach search on a full level: 5000 platforms in climbs of
// six ledges, every one of them reachable, with the game's picture sizes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "graphics/images.h"
#include "level_reach.h"
#include "world/world.h"

#include "bench_pictures.h"

namespace {

constexpr int32_t climb_steps = 6;
constexpr int32_t step_across = 160;
constexpr int32_t step_up = 70;

void set_up_world()
{
    reset_world();
    for (int frame = 1; frame <= 16; ++frame)
        player_images[frame] = picture(32, 48);
    const int sizes[5][2] = {{128, 24}, {64, 32}, {192, 12}, {32, 32}, {96, 16}};
    for (int image = 1; image <= 5; ++image)
        platform_images[image] = picture(sizes[image - 1][0], sizes[image - 1][1]);
    for (int32_t slot = 1; slot <= platform_slots; ++slot)
        platforms[slot] = {slot * step_across, 120 - (slot % climb_steps) * step_up, 1 + slot % 5};
}

void reach_full_level(benchmark::State& state)
{
    set_up_world();
    for (auto _ : state)
        benchmark::DoNotOptimize(find_level_reach());
}

}  // namespace

BENCHMARK(reach_full_level)->Unit(benchmark::kMillisecond)->Iterations(1);
