// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion and overflow rules that every part of the game leans on.
#include "base/numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

#include "driver/number_rules.h"
#include "support/int32_limits.h"

#include <gtest/gtest.h>

// Exact halves go to the even neighbour on both sides of zero, so 1.5 and 2.5 both give 2, and
// 319.5 and 320.5 both give 320. Anything off the half goes to the nearest integer: 0.50001 gives
// 1.
TEST(RoundToInt32, RoundsHalfToEven)
{
    struct Case { long double in; int32_t out; };
    for (Case c : {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2},
                   Case{-2.5L, -2}, Case{320.5L, 320}, Case{319.5L, 320}, Case{154.5L, 154},
                   Case{0.49999L, 0}, Case{0.50001L, 1}, Case{-7.2L, -7}, Case{-7.7L, -8}})
        EXPECT_EQ(round_to_int32(c.in), c.out) << static_cast<double>(c.in);
}

// The range is judged after rounding. 2147483647.5 is a tie whose even neighbour, 2147483648, no
// longer fits, so it gives int32_indefinite, while 2147483647.4 still rounds down into range.
TEST(RoundToInt32, NanAndOutOfRangeGiveTheIndefiniteValue)
{
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    for (long double v : {std::numeric_limits<long double>::quiet_NaN(), inf, -inf,
                          2147483648.0L, 2147483647.5L, -2147483649.0L, -2147483648.6L, 1e30L})
        EXPECT_EQ(round_to_int32(v), int32_indefinite) << static_cast<double>(v);
    EXPECT_EQ(round_to_int32(2147483647.4L), 2147483647);
    // The literal 2147483648 does not fit a 32-bit int, so the smallest value is spelled as a
    // subtraction.
    EXPECT_EQ(round_to_int32(-2147483648.4L), -2147483647 - 1);
}

TEST(FloorToInt32, FloorsAndKeepsTheRangeRule)
{
    EXPECT_EQ(floor_to_int32(254.99L), 254);
    EXPECT_EQ(floor_to_int32(-0.25L), -1);
    EXPECT_EQ(floor_to_int32(std::numeric_limits<long double>::quiet_NaN()), int32_indefinite);
}

TEST(StoredValues, FloatAndDoubleRoundToNearest)
{
    EXPECT_EQ(store_float(0.327L), 0.327f);
    // The cast makes the addition run in long double, so the sum is narrowed to float only once,
    // inside store_float().
    EXPECT_EQ(store_float(static_cast<long double>(0.327f) + 0.327), 0.654f);
    EXPECT_EQ(store_double(static_cast<long double>(0.1) + 0.2), 0.30000000000000004);
}

TEST(IntegerSums, WrapOrSaturateWithoutOverflow)
{
    EXPECT_EQ(wrapping_add(int32_max, 1), int32_min);
    EXPECT_EQ(wrapping_sub(int32_min, 1), int32_max);
    EXPECT_EQ(saturating_add(int32_max, 10), int32_max);
    EXPECT_EQ(saturating_sub(int32_min, 1), int32_min);
    EXPECT_EQ(saturating_add(-5, 3), -2);
}

TEST(NumberRules, EntryRestoresNearestEvenExtendedPrecisionAndMaskedTraps)
{
    // Rounding mode and control word are spoiled first, so the checks below cannot pass on the
    // state the program started with.
    std::fesetround(FE_UPWARD);
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t spoiled = _FPU_DOUBLE | _FPU_RC_UP | _FPU_MASK_PM;  // double precision, traps on
    _FPU_SETCW(spoiled);
#endif
    set_number_rules();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word = 0;
    _FPU_GETCW(word);
    // The precision field is two bits wide and extended precision sets both, so the masked value
    // has to equal the whole constant.
    EXPECT_EQ(word & _FPU_EXTENDED, _FPU_EXTENDED);
    EXPECT_EQ(word & 0x3f, 0x3f);  // every exception masked
#endif
    // volatile keeps the compiler from folding the sums below, which would bypass the control word
    // they are meant to exercise.
    volatile long double one = 1.0L;
    volatile long double zero = 0.0L;
    // With a 53-bit significand 1 + 2^-63 would round back to 1.
    EXPECT_NE(one + 0x1p-63L, one);  // a 64-bit significand
    EXPECT_TRUE(std::isinf(one / zero));
    EXPECT_EQ(round_to_int32(zero / zero), int32_indefinite);
}
