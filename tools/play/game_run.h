// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the game in a folder with its standard output through a pipe, passed
// on as it comes, so the launcher can tell its last line to a player who sees
// no terminal.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

struct GameEnd {
    int code;               // the game's exit code; 128 + N after signal N
    std::string last_line;  // its last non-empty line on standard output, without the line feed
};

// Empty, with `error` set, when the game cannot be started.
std::optional<GameEnd> run_game(const std::filesystem::path& game, const std::filesystem::path& folder,
                                std::string& error);
