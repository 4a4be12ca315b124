// SPDX-License-Identifier: GPL-3.0-or-later
// The call counters of the three routines that act on every tenth call.
#pragma once

#include <cstdint>

inline constexpr int32_t tick_period = 10;

struct TickCounter {
    int32_t calls = 0;

    // Counts one call; true on the 10th, 20th, ... call, when the count starts again.
    bool count()
    {
        if (++calls < tick_period)
            return false;
        calls = 0;
        return true;
    }
};

extern TickCounter input_tick;   // handle_player_input
extern TickCounter bullet_tick;  // update_bullets
extern TickCounter enemy_tick;   // update_enemies

// All three back to 0, as at process start.
void reset_ticks();
