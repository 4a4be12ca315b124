// SPDX-License-Identifier: GPL-3.0-or-later
// One update_bullets call with a few bullets in flight over full platform and
// enemy tables that none of them strike: the whole scan, every time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "gameplay/bullets.h"
#include "graphics/images.h"
#include "world/world.h"

#include "bench_pictures.h"

namespace {

constexpr int bullets_in_flight = 8;
constexpr int32_t level_top = 1000;

void fill_world()
{
    static SDL_Surface* bullet = picture(10, 6);
    static SDL_Surface* platform = picture(64, 16);
    static SDL_Surface* enemy = picture(32, 32);
    for (int i = 1; i <= 6; ++i)
        bullet_images[i] = bullet;
    platform_images[1] = platform;
    enemy_images[1][1] = enemy;
    reset_world();
    for (int32_t slot = 1; slot <= platform_slots; ++slot) {
        platforms[slot] = {slot * 64, level_top, 1};
        enemies[slot].x = slot * 64;
        enemies[slot].y = level_top + 100;
        enemies[slot].type = 1;
    }
}

void update_with_full_tables(benchmark::State& state)
{
    fill_world();
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t slot = 1; slot <= bullets_in_flight; ++slot)
            bullets[slot] = {1, slot * 100, 0, 1, 1, 80};
        state.ResumeTiming();
        update_bullets();
    }
    benchmark::DoNotOptimize(bullets.data());
}

} // namespace

BENCHMARK(update_with_full_tables);
