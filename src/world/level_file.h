// SPDX-License-Identifier: GPL-3.0-or-later
// The level file: a headerless run of little-endian int32 records.
// Platform and enemy of each slot alternate for 5000 slots, then 1000 masks.
#pragma once

#include <cstddef>
#include <cstdio>

inline constexpr std::size_t platform_record_bytes = 12;
inline constexpr std::size_t enemy_record_bytes = 68;
inline constexpr std::size_t mask_record_bytes = 12;
inline constexpr std::size_t level_file_bytes = 5000 * (platform_record_bytes + enemy_record_bytes)
                                              + 1000 * mask_record_bytes;

// Reads the named file into platforms, enemies and masks. A missing file is
// created empty; an existing one is never written. Reports nothing.
void load_level(const char* file_name);

// Fills the three level tables from a stream, one read per record; what the
// stream does not hold reads as zero.
void read_level(std::FILE* file);

// Writes the three level tables in the file's layout; false when a write fails.
bool write_level(std::FILE* file);
