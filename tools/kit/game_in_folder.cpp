// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a process of its own, started in the folder made for it.
#include "game_in_folder.h"

ProgramEnd run_game_in(const std::string& game, const std::filesystem::path& folder)
{
    return run_program(game, {}, folder);
}
