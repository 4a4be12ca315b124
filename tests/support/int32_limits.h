// SPDX-License-Identifier: GPL-3.0-or-later
// The int32 limits, which the tests store into fields to show that nothing
// overflows or wraps where it must not.
#pragma once

#include <cstdint>
#include <limits>

inline constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();
inline constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
