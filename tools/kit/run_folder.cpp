// SPDX-License-Identifier: GPL-3.0-or-later
// Running the game on a copy of the level in a folder that is thrown away.
#include "run_folder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "game_in_folder.h"

namespace fs = std::filesystem;

TryOutcome try_level(const std::string& game, const RunSource& source)
{
    std::optional<fs::path> folder = make_run_folder();
    if (!folder) {
        TryOutcome failed;
        static_cast<ProgramEnd&>(failed) = not_run(std::string("cannot make a folder for the game: ")
                                                   + std::strerror(errno));
        return failed;
    }
    TryOutcome outcome;
    outcome.error = fill_run_folder(*folder, source);
    if (outcome.error.empty()) {
        static_cast<ProgramEnd&>(outcome) = run_game_in(game, *folder);
        outcome.result = run_result(*folder, source);
    }
    // The links to the pictures and sounds go, never what they point at.
    std::error_code ignored;
    fs::remove_all(*folder, ignored);
    return outcome;
}
