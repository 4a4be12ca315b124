// SPDX-License-Identifier: GPL-3.0-or-later
// Puts every piece of global game state back to how a new process finds it.
#include "support/game_test.h"

#include "driver/game_state.h"
#include "graphics/view.h"

void GameTest::SetUp()
{
    reset_game_state();
    use_screen(640, 480);
}

void GameTest::TearDown()
{
    screen = nullptr;
    for (SDL_Surface* surface : surfaces_)
        SDL_FreeSurface(surface);
    surfaces_.clear();
}

SDL_Surface* GameTest::make_surface(int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32,
                                                0x00ff0000, 0x0000ff00, 0x000000ff, 0);
    if (surface == nullptr)
        ADD_FAILURE() << "no surface of " << w << "x" << h;
    else
        surfaces_.push_back(surface);
    return surface;
}

void GameTest::use_screen(int w, int h)
{
    screen = make_surface(w, h);
}
