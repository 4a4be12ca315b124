// SPDX-License-Identifier: GPL-3.0-or-later
// The cases of docs/performance.md side by side in one process, with the two
// floors they are read against. bench/run.sh runs it from a game folder that
// holds the built pictures, map1.map (the default level) and full.map.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>

#include "driver/game_loop.h"
#include "driver/scaled_window.h"
#include "gameplay/enemies.h"
#include "gameplay/random.h"
#include "gameplay/tick.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "world/level_file.h"
#include "world/world.h"

// Records are written with designated initialisers naming only the fields in
// play; the rest are zero, as in a level file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

constexpr int screen_w = 640;
constexpr int screen_h = 480;
constexpr int screen_depth = 32;
constexpr int32_t beetle = 1;

// The game's own screen: a software mode on the dummy driver.
void open_screen()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        SDL_Init(SDL_INIT_VIDEO);
    screen = SDL_SetVideoMode(screen_w, screen_h, screen_depth, SDL_SWSURFACE);
}

void free_table(auto& table)
{
    for (SDL_Surface*& image : table) {
        SDL_FreeSurface(image);
        image = nullptr;
    }
}

void free_images()
{
    free_table(player_images);
    free_table(bullet_images);
    free_table(mask_images);
    free_table(platform_images);
    for (auto& frames : enemy_images)
        free_table(frames);
    free_table(particle_images);
    free_table(digit_images);
    for (SDL_Surface** single : {&title_image, &game_over_image, &background_image}) {
        SDL_FreeSurface(*single);
        *single = nullptr;
    }
}

// The pictures once per process, as the game holds them.
void load_pictures_once()
{
    static bool loaded = false;
    if (!loaded)
        load_images();
    loaded = true;
}

// The level as the game starts it: empty tables, counters at 0, then the file.
void start_level(const char* file)
{
    reset_world();
    reset_ticks();
    reset_random();
    the_player().health = start_health;
    the_player().frame = 1;
    load_level(file);
}

// Floor (a): the yardstick, one full-screen blit of the background in the
// 24-bit layout SDL's reader gives a 24-bit file, whatever format our art
// is in, so that every table stays comparable with the first.
void BM_Yardstick24BitBackground(benchmark::State& state)
{
    open_screen();
    load_pictures_once();
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, background_image->w, background_image->h, 24,
                                             0xff0000, 0x00ff00, 0x0000ff, 0);
    SDL_BlitSurface(background_image, nullptr, copy, nullptr);
    for (auto _ : state) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(copy, nullptr, screen, &at);
    }
    SDL_FreeSurface(copy);
}
BENCHMARK(BM_Yardstick24BitBackground)->Unit(benchmark::kMicrosecond);

// Floor (b): one full-screen copy between two surfaces in the screen's own
// format, the memory limit of any full-screen draw.
void BM_ScreenCopy(benchmark::State& state)
{
    open_screen();
    SDL_Surface* copy = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    for (auto _ : state) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(copy, nullptr, screen, &at);
    }
    SDL_FreeSurface(copy);
}
BENCHMARK(BM_ScreenCopy)->Unit(benchmark::kMicrosecond);

// The player is kept alive: the frame measured stays a normal one.
void normal_frames(benchmark::State& state, const char* level)
{
    open_screen();
    load_pictures_once();
    start_level(level);
    for (auto _ : state) {
        the_player().health = start_health;
        run_frame();
    }
}

void BM_NormalFrameDefaultLevel(benchmark::State& state)
{
    normal_frames(state, "map1.map");
}
BENCHMARK(BM_NormalFrameDefaultLevel)->Unit(benchmark::kMicrosecond);

void BM_NormalFrameFullLevel(benchmark::State& state)
{
    normal_frames(state, "full.map");
}
BENCHMARK(BM_NormalFrameFullLevel)->Unit(benchmark::kMicrosecond);

// window.cfg's cost on top of a frame: the drawn frame copied whole-pixel
// larger into a window of the screen's format (2x, 3x, and 2x centred on a
// 1920x1080 desktop as full screen gives it).
void scaled_frames(benchmark::State& state, int times, int window_w, int window_h)
{
    open_screen();
    SDL_Surface* window = SDL_CreateRGBSurface(SDL_SWSURFACE, window_w, window_h, screen_depth, 0xff0000, 0x00ff00,
                                               0x0000ff, 0);
    const int x = (window_w - screen_w * times) / 2;
    const int y = (window_h - screen_h * times) / 2;
    for (auto _ : state)
        scale_frame(screen, window, times, x, y);
    SDL_FreeSurface(window);
}

void BM_ScaledWindow2x(benchmark::State& state)
{
    scaled_frames(state, 2, 2 * screen_w, 2 * screen_h);
}
BENCHMARK(BM_ScaledWindow2x)->Unit(benchmark::kMicrosecond);

void BM_ScaledWindow3x(benchmark::State& state)
{
    scaled_frames(state, 3, 3 * screen_w, 3 * screen_h);
}
BENCHMARK(BM_ScaledWindow3x)->Unit(benchmark::kMicrosecond);

void BM_ScaledFullScreen1920x1080(benchmark::State& state)
{
    scaled_frames(state, 2, 1920, 1080);
}
BENCHMARK(BM_ScaledFullScreen1920x1080)->Unit(benchmark::kMicrosecond);

// Every particle slot taken, the drawn ones around the fallen player.
void fill_particles()
{
    const Player& p = the_player();
    for (int32_t slot = 1; slot <= particle_slots; ++slot)
        particles[slot] = {.x = p.x + slot % 200 - 100.0, .y = p.y + slot % 150 - 75.0, .life = 49,
                           .image = slot % 3 + 1, .ay = 1.0, .vx = slot % 11 - 5.0, .vy = slot % 7 - 3.0};
}

void BM_GameOverFrameFullParticles(benchmark::State& state)
{
    open_screen();
    load_pictures_once();
    start_level("map1.map");
    the_player().health = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fill_particles();
        state.ResumeTiming();
        run_frame();
    }
}
BENCHMARK(BM_GameOverFrameFullParticles)->Unit(benchmark::kMicrosecond);

// The first update_enemies of a level of 5000 beetles over 5000 platforms,
// each beetle looking for the first platform that spans it. The platforms
// move by a pixel every other time, so that each measured call, like a
// level's first, finds a table it has not seen before.
void first_enemy_update(benchmark::State& state, int32_t platform_x_of_slot(int32_t))
{
    load_pictures_once();
    int32_t shift = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_world();
        reset_ticks();
        the_player() = {.x = 0, .y = 0, .frame = 1, .health = start_health};
        shift = 1 - shift;
        for (int32_t slot = 1; slot <= platform_slots; ++slot)
            platforms[slot] = {platform_x_of_slot(slot) + shift, 300, slot % 5 + 1};
        for (int32_t slot = 1; slot <= enemy_slots; ++slot)
            enemies[slot] = {.x = slot * 40 + 7, .y = 100, .type = beetle};
        state.ResumeTiming();
        update_enemies();
    }
}

// Worst case: every platform lies left of every beetle, so none spans one.
void BM_FirstEnemyUpdateNoneSpans(benchmark::State& state)
{
    first_enemy_update(state, [](int32_t slot) { return -1000000 + slot * 10; });
}
BENCHMARK(BM_FirstEnemyUpdateNoneSpans)->Unit(benchmark::kMicrosecond);

// Platforms spread along the beetles' row, in reverse slot order, so most
// beetles find theirs late in the table.
void BM_FirstEnemyUpdateSpread(benchmark::State& state)
{
    first_enemy_update(state, [](int32_t slot) { return (platform_slots - slot) * 40; });
}
BENCHMARK(BM_FirstEnemyUpdateSpread)->Unit(benchmark::kMicrosecond);

void BM_LoadImagesAndFullLevel(benchmark::State& state)
{
    open_screen();
    for (auto _ : state) {
        state.PauseTiming();
        free_images();
        state.ResumeTiming();
        load_images();
        start_level("full.map");
    }
}
BENCHMARK(BM_LoadImagesAndFullLevel)->Unit(benchmark::kMicrosecond);

// From SDL's start to the first title frame on the screen, the game's
// start-up order on the default level; against the same with nothing loaded.
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        screen = SDL_SetVideoMode(screen_w, screen_h, screen_depth, SDL_SWSURFACE);
        load_images();
        load_key_bindings();
        start_level("map1.map");
        draw_image(0, 0, title_image);
        present_frame();
        state.PauseTiming();
        free_images();
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSdlStartUp(benchmark::State& state)
{
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        screen = SDL_SetVideoMode(screen_w, screen_h, screen_depth, SDL_SWSURFACE);
        present_frame();
        state.PauseTiming();
        SDL_Quit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareSdlStartUp)->Unit(benchmark::kMicrosecond);

} // namespace
