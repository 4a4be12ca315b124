// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys, said once for --help and for the F1 overlay.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "gameplay/enemy_kinds.h"

// The palette's line names the kinds of the table given.
std::vector<std::string> help_lines_for(std::span<const EnemyKind> kinds);
const std::vector<std::string>& help_lines();
