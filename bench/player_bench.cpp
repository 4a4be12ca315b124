// SPDX-License-Identifier: GPL-3.0-or-later
// One frame's player work over a full platform table: two input passes and
// two physics steps, each a scan of all 5000 slots.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "gameplay/player.h"
#include "graphics/images.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "world/world.h"

#include "bench_pictures.h"

namespace {

constexpr int32_t right_code = 275;

// A row of platforms high above the walking player: every slot is checked, none stops it.
void set_up_world()
{
    reset_world();
    for (int frame = 1; frame <= 16; ++frame)
        player_images[frame] = picture(24, 40);
    for (int image = 1; image <= 5; ++image)
        platform_images[image] = picture(64, 16);
    for (int32_t slot = 1; slot <= platform_slots; ++slot)
        platforms[slot] = {slot * 70, -1000 - slot % 7, 1 + slot % 5};
    the_player().frame = 1;
    key_right = right_code;
    key_state[right_code] = -1;
}

void player_frame(benchmark::State& state)
{
    set_up_world();
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            handle_player_input();
            apply_player_physics();
        }
        benchmark::DoNotOptimize(the_player());
    }
}

} // namespace

BENCHMARK(player_frame);
