// Files on disk for the level tool: reading a level file together with its
// length, loading the game's pictures from a game folder, and writing any
// output so that an existing file is replaced whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Opens path for reading, but only a regular file: a pipe or a device is
// refused and never waited on (base/regular_file.h). Sets the file and
// its length in bytes; returns an error message, empty on success. The caller
// closes the file.
std::string open_regular_file(const std::string& path, std::FILE*& file, uint64_t& file_bytes);

// Reads the level file into the level tables (after clearing the world) and
// sets its length in bytes. Returns an error message, empty on success.
std::string load_level_file(const std::string& path, uint64_t& file_bytes);

// True when the file starts with text only (printable characters, tabs, line
// ends, UTF-8) and so is a level's text form: a level file's first records
// hold zero bytes unless every value in them is large. False for an empty
// file or one that cannot be read.
bool holds_text(const std::string& path);

// Writes through a temporary file in the same folder that is renamed over
// path only when write returned true and everything reached the disk. Refuses
// a path that is a symlink, not a regular file, read-only or the same file as
// one of inputs; a replaced file keeps its mode. Returns an error message,
// empty on success.
std::string write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write,
                              const std::vector<std::string>& inputs = {});

// Loads the game's pictures from game_dir/images (load_images reads them from
// the working folder, so it runs there and comes back).
// Returns an error message, empty on success.
std::string load_game_pictures(const std::string& game_dir);
