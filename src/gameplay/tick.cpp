// SPDX-License-Identifier: GPL-3.0-or-later
// The three routines' own call counters.
#include "gameplay/tick.h"

TickCounter input_tick;
TickCounter bullet_tick;
TickCounter enemy_tick;

void reset_ticks()
{
    input_tick = {};
    bullet_tick = {};
    enemy_tick = {};
}
