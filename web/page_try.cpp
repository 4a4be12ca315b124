// SPDX-License-Identifier: GPL-3.0-or-later
// Try it on the page, which has no processes: the game's own loop plays in
// the page's module, in the folder made for it, from the state a new process
// has (reset_game_state); the editor's tables, pictures, window and working
// folder are put back afterwards.
#include <SDL.h>
#include <unistd.h>

#include <memory>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "driver/game_state.h"
#include "game_in_folder.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

// What the editor keeps across the game: its level and its pictures. The
// game's own pictures stay loaded, as a process's would until its end.
struct Tables {
    decltype(players) saved_players = players;
    decltype(platforms) saved_platforms = platforms;
    decltype(enemies) saved_enemies = enemies;
    decltype(masks) saved_masks = masks;
    decltype(player_images) saved_player_images = player_images;
    decltype(bullet_images) saved_bullet_images = bullet_images;
    decltype(mask_images) saved_mask_images = mask_images;
    decltype(platform_images) saved_platform_images = platform_images;
    decltype(enemy_images) saved_enemy_images = enemy_images;
    decltype(particle_images) saved_particle_images = particle_images;
    decltype(digit_images) saved_digit_images = digit_images;
    SDL_Surface* saved_title = title_image;
    SDL_Surface* saved_game_over = game_over_image;
    SDL_Surface* saved_background = background_image;

    void put_back() const
    {
        reset_game_state();
        players = saved_players;
        platforms = saved_platforms;
        enemies = saved_enemies;
        masks = saved_masks;
        note_platforms_written();
        player_images = saved_player_images;
        bullet_images = saved_bullet_images;
        mask_images = saved_mask_images;
        platform_images = saved_platform_images;
        enemy_images = saved_enemy_images;
        particle_images = saved_particle_images;
        digit_images = saved_digit_images;
        title_image = saved_title;
        game_over_image = saved_game_over;
        background_image = saved_background;
        note_pictures_changed();
    }
};

}  // namespace

ProgramEnd run_game_in(const std::string&, const std::filesystem::path& folder)
{
    const auto tables = std::make_unique<Tables>();  // too large for the stack
    SDL_Surface* const window = screen;
    const int w = window->w;
    const int h = window->h;
    char back[4096];
    if (getcwd(back, sizeof back) == nullptr || chdir(folder.c_str()) != 0)
        return not_run("cannot enter the game's folder " + folder.string());
    reset_game_state();  // as a game that has just started finds it
    const int code = run_game(sdl_clock());
    free_images();  // the game's own; the editor's come back with its tables
    const bool returned = chdir(back) == 0;
    tables->put_back();
    screen = SDL_SetVideoMode(w, h, 0, SDL_SWSURFACE);
    if (!returned)
        return not_run(std::string("cannot go back to ") + back);
    if (screen == nullptr)
        return not_run(std::string("no window after the game: ") + SDL_GetError());
    ProgramEnd end;
    end.exit_code = code;
    return end;
}
