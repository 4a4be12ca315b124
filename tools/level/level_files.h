// Files on disk for the level tool: reading a level file together with its
// length, and writing any output so that an existing file is replaced whole
// or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// An error message when path names something other than a regular file,
// empty otherwise (also when there is nothing there: opening it will say so).
std::string check_regular_file(const std::string& path);

// Reads the level file into the level tables (after clearing the world) and
// sets its length in bytes. Returns an error message, empty on success.
std::string load_level_file(const std::string& path, uint64_t& file_bytes);

// Writes through a temporary file in the same folder that is renamed over
// path only when write returned true and everything reached the disk.
// Returns an error message, empty on success.
std::string write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write);
