// SPDX-License-Identifier: GPL-3.0-or-later
// What the game asks of its input, above the keyboard and the pad: the one
// drain of SDL's queue, which hands each event to both, and the game's four
// actions from the keys, their bindings and the pad.
#pragma once

#include <cstdint>

// Empties SDL's event queue into key_state and the pad's held inputs, then
// returns -1 when the code is down and 0 when it is up (or outside the table).
int32_t poll_key(int32_t code);

// poll_key for the game's four actions: down also while the pad holds an
// action bound to code (so two actions input.cfg binds to one key go together).
int32_t poll_action_key(int32_t code);
