// SPDX-License-Identifier: GPL-3.0-or-later
// One helper per number rule, so the rules live in exactly one place.
#include "base/numbers.h"

#include <cmath>

namespace {

// Keeps conversions and sums defined where plain C++ would leave them undefined. The two rounding
// functions find a whole number and share whole_to_int32 for the range; the wrapping pair computes
// in unsigned 32 bits, the saturating pair in 64 bits before clamping.
constexpr long double int32_lowest = -2147483648.0L;
constexpr long double int32_highest = 2147483647.0L;

int32_t whole_to_int32(long double whole)
{
    if (std::isnan(whole) || whole < int32_lowest || whole > int32_highest)
        return int32_indefinite;
    return static_cast<int32_t>(whole);
}

int64_t clamp_to_int32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return value;
}

} // namespace

int32_t round_to_int32(long double value)
{
    if (std::isnan(value))
        return int32_indefinite;
    // Worked out by hand so the result never depends on the current rounding mode.
    long double lower = std::floor(value);
    long double fraction = value - lower;
    long double whole = lower;
    // An exact half goes to the even neighbour: 2.5 stays at 2, 3.5 becomes 4, and -2.5 has lower
    // -3 and becomes -2. For an infinity fraction is NaN, so both comparisons fail and
    // whole_to_int32 refuses it.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(lower, 2.0L) != 0.0L))
        whole = lower + 1.0L;
    return whole_to_int32(whole);
}

int32_t floor_to_int32(long double value)
{
    return whole_to_int32(std::floor(value));
}

float store_float(long double value)
{
    return static_cast<float>(value);
}

double store_double(long double value)
{
    return static_cast<double>(value);
}

int32_t wrapping_add(int32_t a, int32_t b)
{
    // Unsigned sums wrap by definition: 2147483647 plus 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t wrapping_sub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t saturating_add(int32_t a, int32_t b)
{
    return static_cast<int32_t>(clamp_to_int32(int64_t{a} + b));
}

int32_t saturating_sub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(clamp_to_int32(int64_t{a} - b));
}
