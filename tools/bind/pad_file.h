// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg for ledgeshot-bind: read with the game's load_pad_settings, written
// whole so that the game reads back exactly what was asked, and the
// ACTION=INPUT words of --pad-set and --pad-show.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "input/pad_settings.h"

// The file's settings; the game's defaults when it is missing. Empty when
// fine, else what is wrong (anything but a regular file is refused).
std::string read_pad_file(const std::filesystem::path& file, PadSettings& settings);

// Every action's ways, one line each ("none" for an action without any), and
// the dead zone; through the kit's safe writer, read back before it goes in
// place. Empty when fine, else what went wrong.
std::string write_pad_file(const std::filesystem::path& file, const PadSettings& settings);

// ACTION=INPUT and dead_zone=N over settings: an action's first word replaces
// its ways, each further one adds one, as in pad.cfg. Empty when all are
// good, else what is wrong, with settings half changed.
std::string parse_pad_settings(const std::vector<std::string_view>& words, PadSettings& settings);

// The words --pad-set reads back: right="axis 0 +" right="hat 0 right" ... dead_zone=8000.
std::string pad_settings_words(const PadSettings& settings);
