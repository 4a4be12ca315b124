// SPDX-License-Identifier: GPL-3.0-or-later
// A level played in a game folder of its own (made the one way every run's
// is, level_run.h) that is removed afterwards, so nothing of the player's
// folders changes: the editor's Try it, the front end's Play and Levels.
#pragma once

#include <optional>
#include <string>

#include "level_run.h"
#include "program_run.h"

// How the game ended and, with a goal, what it wrote of the run.
struct TryOutcome : ProgramEnd {
    std::optional<RunTally> result = {};
};

// Makes the run's folder, runs the game there, waits for it to end, reads
// its result and removes the folder.
TryOutcome try_level(const std::string& game, const RunSource& source);
