// SPDX-License-Identifier: GPL-3.0-or-later
// Files on disk for ledgeshot-level and the editor: a level in either of its
// two forms (the game's level file, or its text), telling them from each
// other and from files that are neither, and loading the game's pictures
// from a game folder. Output goes through the kit's safe writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_text.h"

enum class LevelForm { level_file, text };

// Reads the level file into the level tables (after clearing the world) and
// sets its length in bytes. A level's text, or bytes that are no level at
// all, are refused. Returns an error message, empty on success.
std::string load_level_file(const std::string& path, uint64_t& file_bytes);

// What reading a level's text found: each line whole, "PATH:LINE: ...".
struct TextLoad {
    std::string error;                  // the file is refused: no text, cannot be read
    std::vector<std::string> mistakes;  // the text's own errors; the tables mean nothing then
    std::vector<std::string> warnings;  // values the game passes over
    TextNotes notes;                    // the header and comments, for a writer to keep
    bool good() const { return error.empty() && mistakes.empty(); }
};

// Reads a level's text into the level tables (after clearing the world). A
// level file, or a file that is neither, is refused. An empty file is an
// empty level in either form.
TextLoad load_level_text(const std::string& path);

// Reads whichever form the file is in and sets `form`; the text's findings
// come back as for load_level_text.
TextLoad load_either_level(const std::string& path, LevelForm& form, uint64_t& file_bytes);

// True when the file starts with text only (printable characters, tabs, line
// ends, UTF-8) and so is a level's text form: a level file's first records
// hold zero bytes unless every value in them is large. False for an empty
// file or one that cannot be read.
bool holds_text(const std::string& path);

// Loads the game's pictures from game_dir/images (load_images reads them from
// the working folder, so it runs there and comes back).
// Returns an error message, empty on success.
std::string load_game_pictures(const std::string& game_dir);
