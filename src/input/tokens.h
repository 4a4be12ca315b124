// SPDX-License-Identifier: GPL-3.0-or-later
// The token reader shared by the two settings files, the two rules that turn
// a token into a number, and the letter case rule of config.cfg's keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Number mode (input.cfg): blanks end a token, at most 11 characters.
// Text mode (config.cfg): blanks belong to a token, a closing quote ends it,
// at most 1024 characters.
enum class TokenMode { number, text };

inline constexpr std::size_t number_token_limit = 11;
inline constexpr std::size_t text_token_limit = 1024;

// Reads the next token from a file opened as text; empty at the end of the file.
std::string read_token(std::FILE* file, TokenMode mode);

// A number-mode token's value: optional sign, then decimal digits up to the
// first other character. Saturates to the int32 range, so an overlong number
// can never turn into a real input code.
int32_t number_token_value(const std::string& token);

// config.cfg's keys (and the names our tools read) match whatever their
// letter case: A to Z become a to z, every other byte stays as it is.
std::string lower_case_ascii(std::string_view text);

// A text-mode token's value (already trimmed and lowered): &b, &o, &h numbers
// in wrapping 32-bit arithmetic, else the longest decimal prefix, 0 when it
// has none. NaN only for an '&' followed by anything but b, o or h.
long double text_token_value(const std::string& token);

// A text-mode token trimmed of spaces at both ends (only the space: a tab
// stays and spoils a key) and lowered: how config.cfg and the optional
// settings files read their keys and values.
std::string read_setting_token(std::FILE* file);

// The optional settings files' numbers: the next token's value kept within
// 0 to `most` and rounded half to even. A value that is no number (a word,
// or an '&' with no b, o or h) leaves `value` as it was; a missing one is 0.
void read_setting_number(std::FILE* file, int32_t most, int32_t& value);

// sound.cfg, pad.cfg and window.cfg are ours and a few lines long: one
// larger than this is refused unread, so that a huge file never holds up
// the start.
inline constexpr long optional_settings_limit = 64 * 1024;

// Opens an optional settings file as open_regular_file does; one larger than
// optional_settings_limit gives null as well, and a line on stderr says why.
std::FILE* open_optional_settings(const char* file_name);

// The size of a settings file as it is opened (-1 when it has none), and
// whether to read on: a settings file is read up to that size and never past
// a read error, so a folder, a file that shrank or one still growing ends.
long settings_file_end(std::FILE* file);
bool more_settings_to_read(std::FILE* file, long end);
