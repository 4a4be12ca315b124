// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the values of a level that the game will not use as written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gameplay/enemy_kinds.h"

struct CheckResult {
    std::vector<std::string> findings;  // each makes the level unusable as written
    std::vector<std::string> notes;     // worth knowing, but the game uses the values as they are
};

// Why a stored value names no picture of the game's, which makes the game
// pass its slot over; empty when it names one or marks the slot empty (0).
std::string platform_image_problem(int32_t image);
std::string mask_image_problem(int32_t image);
// An enemy's type must be one of the kind table's.
std::string enemy_type_problem(int32_t type, std::span<const EnemyKind> kinds = enemy_kinds());

// Looks through the level tables as loaded from a file of file_bytes bytes.
CheckResult check_level(uint64_t file_bytes);

// One line: how many platforms, enemies by type (each row of the kind
// table), and masks the level holds that the game uses (slots it passes
// over are not counted).
std::string level_summary(std::span<const EnemyKind> kinds = enemy_kinds());

// True when slots hold something and not one of them names a picture of the
// game's: such bytes (a picture, a program, noise) are no level, though the
// game would read them as an empty one.
bool holds_no_level();
