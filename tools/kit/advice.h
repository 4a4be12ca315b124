// SPDX-License-Identifier: GPL-3.0-or-later
// What the launcher tells a player in plain words: why the game folder could
// not be made or filled, and what to do after the game ended on its line.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// "permission denied", "the disk is full"... for a system error.
std::string plain_reason(const std::error_code& error);

// One sentence on what the player can do about it; empty when there is
// nothing better than trying again.
std::string what_to_do(const std::error_code& error);

// What the game's last line means to a player, with the command that mends
// it: paths as the player's folder has them (images/plat3.bmp), not the game's.
struct GameTrouble {
    std::string what;     // "The picture images/plat3.bmp is missing or broken."
    std::string command;  // "ledgeshot --reset images/plat3.bmp", or empty
    std::string remedy;   // what the command does, or what else to do; no full stop
};

// For the game that ended with exit code 1 after printing `line` (empty when
// it printed nothing).
GameTrouble game_trouble(const std::string& line);

// False for the signals a player or the desktop sends to stop a program
// (Ctrl+C, kill, a closed terminal): the game did not crash.
bool crash_signal(int signal);

// For the game ended by `signal`, which says nothing of why: `suspects` are
// the player's files unlike the defaults, likeliest first (files_unlike_defaults).
GameTrouble crash_trouble(int signal, const std::vector<std::filesystem::path>& suspects);
