// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's cue table.
#include "world/cues.h"

std::array<int32_t, cue_kinds> cues{};

void reset_cues() { cues = {}; }
