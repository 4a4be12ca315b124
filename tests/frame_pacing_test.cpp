// SPDX-License-Identifier: GPL-3.0-or-later
// Frame pacing on a virtual clock: early passes sleep, due and late frames run
// at once and time the next from their start, and the tick wrap changes nothing.
#include "driver/frame_pacing.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The virtual clock: every reading may move time on by a step, and a delay
// moves it on by the time slept.
uint32_t now = 0;
uint32_t step_per_reading = 0;
std::vector<uint32_t> delays;

uint32_t virtual_ticks()
{
    uint32_t reading = now;
    now += step_per_reading;
    return reading;
}

void virtual_delay(uint32_t ms)
{
    delays.push_back(ms);
    now += ms;
}

constexpr Clock virtual_clock{virtual_ticks, virtual_delay};

class FramePacingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        now = 0;
        step_per_reading = 0;
        delays.clear();
    }
    FramePacer pacer;
};

} // namespace

TEST_F(FramePacingTest, PeriodIsThirtyThreeMilliseconds)
{
    EXPECT_EQ(frames_per_second, 30);
    EXPECT_EQ(frame_period_ms, 33);
}

TEST_F(FramePacingTest, EarlyPassSleepsUntilDueAndDoesNothingElse)
{
    now = 1000;
    start_pacing(pacer, virtual_clock);
    EXPECT_EQ(pacer.next_frame_time, 1033u);
    now = 1010;
    EXPECT_FALSE(frame_due(pacer, virtual_clock));
    EXPECT_EQ(delays, std::vector<uint32_t>{23});
    EXPECT_EQ(pacer.next_frame_time, 1033u);
    EXPECT_TRUE(frame_due(pacer, virtual_clock));  // exactly at the due time counts as due
    EXPECT_EQ(pacer.next_frame_time, 1066u);
    EXPECT_EQ(delays.size(), 1u);
}

TEST_F(FramePacingTest, LateFrameRunsAtOnceAndTimesTheNextFromItsStart)
{
    now = 1000;
    start_pacing(pacer, virtual_clock);
    now = 1043;  // 10 ms late
    EXPECT_TRUE(frame_due(pacer, virtual_clock));
    EXPECT_EQ(pacer.next_frame_time, 1076u);
    EXPECT_TRUE(delays.empty());
    now = 5000;  // very late: still one frame, no catching up
    EXPECT_TRUE(frame_due(pacer, virtual_clock));
    EXPECT_FALSE(frame_due(pacer, virtual_clock));
    EXPECT_EQ(delays, std::vector<uint32_t>{33});
}

TEST_F(FramePacingTest, ClockMovingPastTheDueTimeBetweenReadingsGivesNoWait)
{
    now = 1000;
    start_pacing(pacer, virtual_clock);
    now = 1032;
    step_per_reading = 2;  // first reading 1032 (early), second 1034 (past due)
    EXPECT_FALSE(frame_due(pacer, virtual_clock));
    EXPECT_TRUE(delays.empty());
    EXPECT_TRUE(frame_due(pacer, virtual_clock));  // due at 1036
    EXPECT_EQ(pacer.next_frame_time, 1071u);       // from a reading of its own, 1038
}

// Across the 2^31 and 2^32 turns of the tick count, frames keep coming every
// 33 ms with one sleep between them: no stall, no spinning.
TEST_F(FramePacingTest, TickWrapNeitherStallsNorSpins)
{
    for (uint32_t start : {0x7fffff00u, 0xffffff00u, 0xffffffdeu, 0x7fffffdeu}) {
        now = start;
        delays.clear();
        start_pacing(pacer, virtual_clock);
        std::vector<uint32_t> frame_times;
        int passes = 0;
        while (frame_times.size() < 20 && passes < 100) {
            ++passes;
            uint32_t before = now;
            if (frame_due(pacer, virtual_clock)) {
                frame_times.push_back(before);
                now += 1;  // the frame's own work takes a millisecond
            }
        }
        ASSERT_EQ(frame_times.size(), 20u) << std::hex << start;
        EXPECT_EQ(passes, 40) << std::hex << start;
        for (std::size_t i = 1; i < frame_times.size(); ++i)
            EXPECT_EQ(frame_times[i] - frame_times[i - 1], 33u) << std::hex << start << " frame " << i;
        ASSERT_EQ(delays.size(), 20u);
        EXPECT_EQ(delays[0], 33u);
        for (std::size_t i = 1; i < delays.size(); ++i)
            EXPECT_EQ(delays[i], 32u);
    }
}
