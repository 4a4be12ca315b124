// SPDX-License-Identifier: GPL-3.0-or-later
// The game's number rules. Every conversion of a floating value and every
// sum that a stored value could push past 32 bits goes through one of these.
#pragma once

#include <cstdint>
#include <limits>

// What a conversion gives for NaN, an infinity or a value outside int32.
inline constexpr int32_t int32_indefinite = std::numeric_limits<int32_t>::min();

// Nearest integer, ties to even; NaN or out of range gives int32_indefinite.
int32_t round_to_int32(long double value);

// floor(), then the same range rule as round_to_int32.
int32_t floor_to_int32(long double value);

// A value stored into a 32-bit float field (the player's vy), to nearest.
float store_float(long double value);

// A value stored into a double field (particles), to nearest.
double store_double(long double value);

// Two's-complement wrap-around, for fields that the game only ever moves by
// small steps but that a stored value may start near the limits.
int32_t wrapping_add(int32_t a, int32_t b);
int32_t wrapping_sub(int32_t a, int32_t b);

// Clamped to the int32 range, for counts that must never turn over (score, health).
int32_t saturating_add(int32_t a, int32_t b);
int32_t saturating_sub(int32_t a, int32_t b);
