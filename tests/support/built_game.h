// SPDX-License-Identifier: GPL-3.0-or-later
// The build tree a test program runs in, and the game folder the build made there.
#pragma once

#include <filesystem>

// This program sits in BUILD/tests; the game folder, the pack and our programs in BUILD.
std::filesystem::path build_dir();

// Loads the built game folder's whole picture set into the tables, as the
// game does at start-up; a picture that fails ends the test program.
void load_built_pictures();
