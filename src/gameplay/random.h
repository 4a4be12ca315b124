// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one random sequence, the same in every run on every machine.
#pragma once

// The next value of the sequence: a 15-bit integer divided by 32768, in [0, 1).
double random_unit();

// Back to the fixed start state, as at process start.
void reset_random();
