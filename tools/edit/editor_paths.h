// SPDX-License-Identifier: GPL-3.0-or-later
// Where the editor finds the game's pictures and settings, and the game itself:
// the level's own folder first, then the default game folder beside the
// editor (the build tree's game/, an install's share/ledgeshot).
#pragma once

#include <optional>
#include <string>

// The level's folder when it has an images folder, else the default game
// folder; none when there is no such folder at all.
std::optional<std::string> pictures_folder(const std::string& level_folder);

// The named settings file of the level's folder, else the default game
// folder's; none when neither has one.
std::optional<std::string> settings_file(const std::string& level_folder, const std::string& name);

// The game program beside the editor, as the build and every install put it;
// never one found elsewhere.
std::optional<std::string> game_program();
