// SPDX-License-Identifier: GPL-3.0-or-later
// A level played in a game folder of its own that is removed afterwards, so
// nothing of the player's folder changes: the editor's Try it, the front end's Levels.
#pragma once

#include <optional>
#include <string>

#include "program_run.h"

// Makes a temporary folder holding the level tables as map1.map, the
// pictures folder's images (linked, not copied) and copies of the settings
// files that exist, runs the game there, waits for it to end and removes
// the folder.
ProgramEnd try_level(const std::string& game, const std::string& pictures_folder,
                     const std::optional<std::string>& config_file, const std::optional<std::string>& input_file);
