// SPDX-License-Identifier: GPL-3.0-or-later
// The overview strip: ledgeshot-level's render, shrunk by the kit's canvas.
#include "level_overview.h"

#include <SDL.h>

#include <algorithm>

#include "canvas.h"
#include "level_reach.h"
#include "level_render.h"
#include "world/world.h"

Overview make_overview(int w, int h, const LevelReach* reach)
{
    // The render plays the game's first steps (the player's fall, the
    // enemies' set-up) on the tables: the document must not see them.
    const auto saved_players = players;
    const auto saved_enemies = enemies;
    Rendered rendered = render_level();
    players = saved_players;
    enemies = saved_enemies;

    Overview overview;
    if (rendered.picture == nullptr)
        return overview;
    if (reach != nullptr)
        outline_reach(rendered, *reach);
    overview.world_left = rendered.world_left;
    overview.world_top = rendered.world_top;
    overview.scale = std::min(
        {1.0, static_cast<double>(w) / rendered.picture->w, static_cast<double>(h) / rendered.picture->h});
    overview.picture = shrunk(rendered.picture, overview.scale);
    SDL_FreeSurface(rendered.picture);
    return overview;
}
