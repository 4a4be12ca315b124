// SPDX-License-Identifier: GPL-3.0-or-later
// How a level is played in its folder: the desktop starts the game program
// and waits for it (game_in_folder.cpp); the page, which has no processes,
// plays the game's loop in its own (web/page_try.cpp).
#pragma once

#include <filesystem>
#include <string>

#include "program_run.h"

// The game reads and may create its files in its working folder.
ProgramEnd run_game_in(const std::string& game, const std::filesystem::path& folder);
