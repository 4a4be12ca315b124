// SPDX-License-Identifier: GPL-3.0-or-later
// A level as a link: the level tables packed into the part of a web address
// after '#', so a level travels in a message and no server ever holds it.
// ledgeshot-level and the web page both read and write links through this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest code a link may carry. Firefox takes addresses up to 1 MiB and
// Chromium up to 2 MiB; this leaves room for the page's own address.
inline constexpr std::size_t link_code_limit = 1'000'000;

// Where the page is when nothing else is said: the README's local server.
inline constexpr char default_page_address[] = "http://127.0.0.1:8000/";

// The code of the level now in the tables, without the '#'.
std::string level_link_code();

// The code around the packed tables: their length first, a check sum last.
std::string link_code_around(const std::vector<uint8_t>& packed);

// The code a link or a text holding one carries: what follows its last '#'
// (the whole text when it has none), blanks and line ends around it left out.
std::string_view link_code_of(std::string_view link);

// True for a text that is one word with a '#' in it or a bare code: what
// build takes for a link rather than a level's text form.
bool looks_like_link(std::string_view text);

// Fills the level tables from a link (or a bare code) and gives an empty
// string; a cut, garbled or too long link leaves the tables as they were and
// gives what is wrong with it.
std::string read_level_link(std::string_view link);
