// SPDX-License-Identifier: GPL-3.0-or-later
// Ticks are unsigned and compared by their signed difference, so pacing goes
// on unchanged when the tick count passes 2^31 or wraps at 2^32.
#include "driver/frame_pacing.h"

#include <SDL.h>

#include "base/numbers.h"

const int32_t frame_period_ms = round_to_int32(1.0L / frames_per_second * 1000.0L);

namespace {

uint32_t sdl_ticks() { return SDL_GetTicks(); }
void sdl_delay(uint32_t ms) { SDL_Delay(ms); }

int32_t ticks_until(uint32_t due, uint32_t now)
{
    return static_cast<int32_t>(due - now);
}

} // namespace

Clock sdl_clock()
{
    return Clock{sdl_ticks, sdl_delay};
}

void start_pacing(FramePacer& pacer, const Clock& clock)
{
    pacer.next_frame_time = clock.ticks() + static_cast<uint32_t>(frame_period_ms);
}

// The clock is read afresh for each step, as the game does: the wait comes
// from a second reading, so time spent since the check is not slept again and
// a wait that ran out meanwhile is not slept at all; a due frame times the
// next one from a reading of its own.
bool frame_due(FramePacer& pacer, const Clock& clock)
{
    if (ticks_until(pacer.next_frame_time, clock.ticks()) > 0) {
        int32_t wait = ticks_until(pacer.next_frame_time, clock.ticks());
        if (wait >= 0)
            clock.delay(static_cast<uint32_t>(wait));
        return false;
    }
    pacer.next_frame_time = clock.ticks() + static_cast<uint32_t>(frame_period_ms);
    return true;
}
