// SPDX-License-Identifier: GPL-3.0-or-later
// One update_enemies call over a full table of mixed enemies, the beetles'
// set-ups each scanning a full platform table.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "gameplay/enemies.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "world/world.h"

#include "bench_pictures.h"

// Records are written with designated initialisers naming only the fields in
// play; the rest are zero, as in a level file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

void load_pictures()
{
    static SDL_Surface* player = picture(32, 48);
    static SDL_Surface* enemy = picture(32, 32);
    static SDL_Surface* platform = picture(64, 16);
    for (SDL_Surface*& slot : player_images)
        slot = player;
    for (int type = 1; type <= enemy_types; ++type)
        for (int frame = 1; frame <= enemy_frames; ++frame)
            enemy_images[type][frame] = enemy;
    platform_images[1] = platform;
}

// Every platform lies left of every enemy, so each beetle's set-up scans them all.
void fill_world()
{
    reset_world();
    the_player() = {.x = 0, .y = 0, .facing = 1, .frame = 1, .health = 15};
    for (int32_t slot = 1; slot <= platform_slots; ++slot)
        platforms[slot] = {-100000 + slot * 10, 300, 1};
    for (int32_t slot = 1; slot <= enemy_slots; ++slot)
        enemies[slot] = {.x = slot * 40, .y = 100, .type = slot % enemy_types + 1};
}

void BM_UpdateEnemiesWithSetUps(benchmark::State& state)
{
    load_pictures();
    for (auto _ : state) {
        state.PauseTiming();
        fill_world();
        enemy_tick.calls = tick_period - 1;  // the measured call is a tick
        state.ResumeTiming();
        update_enemies();
    }
}
BENCHMARK(BM_UpdateEnemiesWithSetUps)->Unit(benchmark::kMicrosecond);

void BM_UpdateEnemiesSteadyState(benchmark::State& state)
{
    load_pictures();
    fill_world();
    for (auto _ : state)
        update_enemies();
}
BENCHMARK(BM_UpdateEnemiesSteadyState)->Unit(benchmark::kMicrosecond);

} // namespace
