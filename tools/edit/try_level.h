// SPDX-License-Identifier: GPL-3.0-or-later
// Try it: the real game on the level in the tables, in a game folder of its
// own (made the one way every run's is, tools/kit/level_run.h) that is
// removed afterwards, so nothing of the player's folders changes.
#pragma once

#include <optional>
#include <string>

#include "level_run.h"

struct TryOutcome {
    std::string error = {};               // empty when the game ran
    int exit_code = 0;                    // the game's, when it ran
    std::optional<RunTally> result = {};  // with a goal, what the game wrote of the run
};

// Makes the run's folder, runs the game there, waits for it to end, reads
// its result and removes the folder.
TryOutcome try_level(const std::string& game, const RunSource& source);
