// SPDX-License-Identifier: GPL-3.0-or-later
// Short-lived sparks: bursts from destroyed enemies and from the fallen player.
#pragma once

#include <cstdint>

// A burst of up to 254 particles starting at (x, y).
void spawn_particles(int32_t x, int32_t y);

// Moves, accelerates and ages every live particle by one step.
void update_particles();
