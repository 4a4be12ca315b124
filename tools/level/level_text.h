// SPDX-License-Identifier: GPL-3.0-or-later
// The level's text form: one line per record, every field by name, '#' comments.
// The reader fills the level tables; the writer prints them back in the same form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TextError {
    int64_t line;  // 0 for the file as a whole; 64 bits, as a text may run past 2^31 lines
    std::string message;
};

// Reading stops after this many errors; a garbage file says enough by then.
inline constexpr std::size_t text_error_limit = 20;

// Lines longer than this are refused rather than held in memory.
inline constexpr std::size_t text_line_limit = 4096;

// A larger text is refused unread. The writer's text of a level with every
// slot and field used at its widest is about 2.1 MB; this leaves room for a
// maker's comments and blank lines.
inline constexpr uint64_t text_level_limit = 8 * 1024 * 1024;

struct TextRead {
    std::vector<TextError> errors;    // the tables are only meaningful when there is none
    std::vector<TextError> warnings;  // values the game passes over: the level is still good
};

// Reads the text into platforms, enemies and masks (which the caller has
// cleared), with every error found and a warning for each value that names
// no picture.
TextRead read_level_text(std::FILE* in);

// Writes every slot that holds a non-zero field, with its slot number and
// every non-zero field, so that reading the text back gives the same tables.
void write_level_text(std::FILE* out);
