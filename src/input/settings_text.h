// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file's text made again for new values, as the front end saves
// config.cfg and sound.cfg: a line that holds one entry of the file's table
// alone gets the new value; every other line (a comment, a word no table
// knows, a line of several entries) stays as it was, in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct SettingEntry {
    std::string_view key;     // as the reader compares it: trimmed, lower case
    bool takes_value;         // the next token is its value; else a flag
    int32_t value = 0;        // the value a key that takes one is to have
    std::optional<bool> on;   // a flag: wanted or not; empty keeps it as it is
};

// The entries' lines are rewritten where their value differs from the
// wanted one (a flag not wanted loses its line); an entry the text lacks
// gets a line of its own ("key,value" or "key") at the end.
std::string rewritten_settings(std::string_view old_text, std::span<const SettingEntry> entries);
