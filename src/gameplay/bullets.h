// SPDX-License-Identifier: GPL-3.0-or-later
// The player's bullets: firing, flight, and what they strike.
#pragma once

#include <cstdint>

inline constexpr int32_t bullet_speed = 8;
inline constexpr int32_t impact_start = -10;
inline constexpr int32_t hit_score = 10;

// A new bullet in the first free slot; nothing when the table is full.
void spawn_bullet(int32_t x, int32_t y, int32_t direction);

// Moves, animates and ages every flying bullet, and resolves its hits.
void update_bullets();
