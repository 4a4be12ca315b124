// Files on disk for ledgeshot-level: reading a level file together with its
// length, telling a level's text form from a level file, and loading the
// game's pictures from a game folder. Output goes through the kit's safe writer.
#pragma once

#include <cstdint>
#include <string>

// Reads the level file into the level tables (after clearing the world) and
// sets its length in bytes. Returns an error message, empty on success.
std::string load_level_file(const std::string& path, uint64_t& file_bytes);

// True when the file starts with text only (printable characters, tabs, line
// ends, UTF-8) and so is a level's text form: a level file's first records
// hold zero bytes unless every value in them is large. False for an empty
// file or one that cannot be read.
bool holds_text(const std::string& path);

// Loads the game's pictures from game_dir/images (load_images reads them from
// the working folder, so it runs there and comes back).
// Returns an error message, empty on success.
std::string load_game_pictures(const std::string& game_dir);
