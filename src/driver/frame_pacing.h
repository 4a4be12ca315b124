// SPDX-License-Identifier: GPL-3.0-or-later
// Frame pacing: a frame every 33 ms, timed from the start of the last one.
// Time comes through a small seam so tests can run the loop on a virtual clock.
#pragma once

#include <cstdint>

inline constexpr int32_t frames_per_second = 30;
extern const int32_t frame_period_ms;  // 1000 / 30, rounded: 33

struct Clock {
    uint32_t (*ticks)();          // milliseconds since start, wrapping after 49.7 days
    void (*delay)(uint32_t ms);
};

// SDL_GetTicks and SDL_Delay.
Clock sdl_clock();

struct FramePacer {
    uint32_t next_frame_time = 0;
};

// The first frame is due one period from now.
void start_pacing(FramePacer& pacer, const Clock& clock);

// True when the frame is due; the next one is then due one period from now.
// An early call sleeps until the due time instead and returns false.
bool frame_due(FramePacer& pacer, const Clock& clock);
