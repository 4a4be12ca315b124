// SPDX-License-Identifier: GPL-3.0-or-later
// What a player, who may see no terminal, is told when the game could not go
// on: the same line on standard error and the same error window whether the
// launcher's Play or the front end's Levels started it.
#pragma once

#include <filesystem>

#include "program_run.h"

// Tells it when the game ended with exit code 1 or crashed (a signal no one
// sent to stop it), naming the files of `folder` unlike those of `defaults`
// for a crash. False, with nothing told, for any other end.
bool tell_why_game_stopped(const ProgramEnd& end, const std::filesystem::path& defaults,
                           const std::filesystem::path& folder);
