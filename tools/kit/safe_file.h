// SPDX-License-Identifier: GPL-3.0-or-later
// Files our programs read and write: only regular files are read, and a
// file is written through a temporary one beside it, so an existing file is
// replaced whole or not at all and nothing half-written is ever left.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// "PATH: what" and, when errno is set, the system's reason.
std::string file_error(const std::string& path, const char* what);

// The folder holding path ("." for a bare name, "/" at the root).
std::string folder_of(const std::string& path);

// Opens path for reading through the game's own open_regular_file: a pipe, a
// device or a folder is refused and never waited on. Sets the file and its
// length in bytes; returns an error message, empty on success. The caller
// closes the file.
std::string open_regular_file(const std::string& path, std::FILE*& file, uint64_t& file_bytes);

// The same test without keeping the file open: empty when path is a regular
// file that can be read, else what is wrong. missing_ok lets a missing name pass.
std::string check_regular_file(const std::string& path, bool missing_ok = false);

// The longest name (between two slashes) of a file the writers below can
// write: the system's 255 bytes, less what their temporary file's name adds.
inline constexpr std::size_t longest_file_name = 255 - 8;

using FileWriter = std::function<bool(std::FILE*)>;
// Looks at the finished temporary file before it goes in place; an error
// message keeps it out, empty lets it in.
using WrittenCheck = std::function<std::string(const std::string& written)>;

// Writes through a temporary file in the same folder that is renamed over
// path only when write returned true, check (if any) let it in and everything
// reached the disk. Refuses a path that is a symlink, not a regular file,
// read-only or the same file as one of inputs; a replaced file keeps its
// mode. Returns an error message, empty on success.
std::string write_file_safely(const std::string& path, const FileWriter& write,
                              const std::vector<std::string>& inputs = {}, const WrittenCheck& check = {});

// Writes a file that must not replace anything: the finished temporary file
// is linked in place only where nothing is. Sets taken, with no error, when
// something was or came there first. Returns an error message, empty on success.
std::string write_new_file(const std::string& path, const FileWriter& write, bool& taken);

// write_new_file with the bytes of the regular file from.
std::string copy_new_file(const std::string& from, const std::string& to, bool& taken);
