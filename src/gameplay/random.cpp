// SPDX-License-Identifier: GPL-3.0-or-later
// A random source of our own, so bursts never depend on the C library's rand().
#include "gameplay/random.h"

#include <cstdint>

namespace {

// A 32-bit linear congruential generator, state := state * 1664525 + 1013904223
// (mod 2^32), started from 1 and never reseeded. Its low bits cycle quickly,
// so a value is the top 15 bits of the new state.
constexpr uint32_t multiplier = 1664525u;
constexpr uint32_t increment = 1013904223u;
constexpr uint32_t start_state = 1u;
constexpr int value_shift = 32 - 15;
constexpr double value_range = 32768.0;

uint32_t state = start_state;

} // namespace

double random_unit()
{
    state = state * multiplier + increment;
    return static_cast<double>(state >> value_shift) / value_range;
}

void reset_random()
{
    state = start_state;
}
