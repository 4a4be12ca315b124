// SPDX-License-Identifier: GPL-3.0-or-later
// Ledgeshot's entry: the number rules first, then the game.
#include "driver/game_loop.h"
#include "driver/number_rules.h"

int main()
{
    set_number_rules();
    return run_game(sdl_clock());
}
