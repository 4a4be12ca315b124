// SPDX-License-Identifier: GPL-3.0-or-later
// The front end: the window a player sees first, in front of the game. It
// plays the player's own level or one of the list, runs the key helper and
// the editor, and changes the settings, each in the player's game folder.
#pragma once

#include <filesystem>

struct FrontSetup {
    std::filesystem::path folder;    // the player's game folder, already filled with the defaults
    std::filesystem::path defaults;  // the default game folder, beside which the pack lies
    std::filesystem::path game;      // the game program, for the levels of the list
    std::filesystem::path programs;  // where ledgeshot (with --play), ledgeshot-bind and ledgeshot-edit are
};

// Runs until the player quits; gives the exit code.
int run_front_end(const FrontSetup& setup);
