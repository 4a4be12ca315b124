// SPDX-License-Identifier: GPL-3.0-or-later
// Try it on the page, which has no processes: the game's own loop plays in
// the page's module, in the folder made for it, on tables of its own; the
// editor's tables, window and working folder are put back afterwards.
#include <SDL.h>
#include <unistd.h>

#include <memory>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "game_run.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

struct Tables {
    decltype(players) saved_players = players;
    decltype(platforms) saved_platforms = platforms;
    decltype(enemies) saved_enemies = enemies;
    decltype(masks) saved_masks = masks;

    void put_back() const
    {
        reset_world();
        players = saved_players;
        platforms = saved_platforms;
        enemies = saved_enemies;
        masks = saved_masks;
    }
};

}  // namespace

TryOutcome run_game_in(const std::string&, const std::filesystem::path& folder)
{
    const auto tables = std::make_unique<Tables>();  // too large for the stack
    SDL_Surface* const window = screen;
    const int w = window->w;
    const int h = window->h;
    char back[4096];
    if (getcwd(back, sizeof back) == nullptr || chdir(folder.c_str()) != 0)
        return {.error = "cannot enter the game's folder " + folder.string()};
    reset_world();  // as a game that has just started finds it
    const int code = run_game(sdl_clock());
    const bool returned = chdir(back) == 0;
    tables->put_back();
    screen = SDL_SetVideoMode(w, h, 0, SDL_SWSURFACE);
    if (!returned)
        return {.error = std::string("cannot go back to ") + back};
    if (screen == nullptr)
        return {.error = std::string("no window after the game: ") + SDL_GetError()};
    return {.exit_code = code};
}
