// SPDX-License-Identifier: GPL-3.0-or-later
// One draw_scene over full tables: the first thousand slots of every table in
// use, half of them on a 640x480 screen and half far off it.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "graphics/images.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

// Makes a 24-bit surface with magenta as the colour key. SDL clears the new pixels to zero and
// nothing is painted on them, so the picture is black, no pixel matches the key and a blit has to
// copy them all.
SDL_Surface* picture(int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
    return surface;
}

void load_pictures()
{
    static SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
    // The target is a plain 32-bit surface in memory, so no video mode has to be set.
    screen = frame;
    background_image = picture(1024, 800);
    for (int n = 1; n <= 16; ++n)
        player_images[n] = picture(32, 48);
    for (int n = 1; n <= 8; ++n)
        bullet_images[n] = picture(12, 6);
    for (int n = 1; n <= 3; ++n)
        mask_images[n] = picture(64, 32);
    for (int n = 1; n <= 5; ++n)
        platform_images[n] = picture(96, 24);
    for (int t = 1; t <= enemy_types; ++t)
        for (int f = 1; f <= enemy_frames; ++f)
            enemy_images[t][f] = picture(32, 32);
    for (int n = 1; n <= 4; ++n)
        particle_images[n] = picture(4, 4);
    for (SDL_Surface*& digit : digit_images)
        digit = picture(48, 64);
}

void fill_world()
{
    // Clears the tables first, so slots above drawn_slots hold nothing left over from an earlier
    // run.
    reset_world();
    Player& player = the_player();
    player.x = 300;
    player.y = 200;
    player.frame = 1;
    player.health = 10;
    player.score = 1230;
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        // Even slots land on the screen and odd ones far to its right: slot 100 gets x = 700 % 640
        // = 60, slot 101 gets 100101.
        const int32_t x = (i % 2 == 0) ? (i * 7) % 640 : 100000 + i;
        const int32_t y = (i * 13) % 480;
        // The remainder plus one runs from 1 to 5, matching the platform pictures loaded above;
        // index 0 has none.
        platforms[i] = Platform{x, y, i % 5 + 1};
        enemies[i] = Enemy{};
        enemies[i].x = x;
        enemies[i].y = y;
        enemies[i].type = i % 5 + 1;
        masks[i] = Mask{x, y, i % 3 + 1};
        bullets[i] = Bullet{};
        bullets[i].state = 1;
        bullets[i].x = x;
        bullets[i].y = y;
        bullets[i].frame = i % 3 + 1;
        particles[i] = Particle{};
        particles[i].x = x + 0.5;
        particles[i].y = y;
        particles[i].image = i % 3 + 1;
    }
}

void BM_DrawSceneFullTables(benchmark::State& state)
{
    load_pictures();
    fill_world();
    // Set-up stays outside this loop, so only draw_scene is timed.
    for (auto _ : state)
        draw_scene();
}
BENCHMARK(BM_DrawSceneFullTables)->Unit(benchmark::kMicrosecond);

} // namespace
