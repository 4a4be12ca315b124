// SPDX-License-Identifier: GPL-3.0-or-later
// The small window in which the launcher shows why the game ended, for a
// player who started it from the desktop and sees no terminal.
#pragma once

#include <string>

#include "advice.h"

// Shows the game's own line and what to do until a key is pressed or the
// window is closed. False, with nothing shown, when there is no desktop
// display: the terminal drivers and the dummy driver are never used.
bool show_error_window(const std::string& game_line, const GameTrouble& trouble);
