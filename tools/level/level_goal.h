// SPDX-License-Identifier: GPL-3.0-or-later
// Where a run of a level is won: the box its text's header names with
// "# goal: X, Y, W, H", else the flag that ends it (mask picture 2) as the
// flag's picture covers it. Read from the level tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/run_goal.h"

inline constexpr int32_t flag_mask_image = 2;

// The mask slot of the flag furthest right; 0 when the level has none.
int32_t flag_slot();

// The goal of the level in the tables; header_goal is the header line's
// value, empty without one. None when neither gives a box (a flag needs its
// picture loaded for its size). The result goes to result_file.
std::optional<RunGoal> level_goal(const std::string& header_goal);
