// SPDX-License-Identifier: GPL-3.0-or-later
// The four bindings of input.cfg: read with the game's own reader, written so
// that the game reads back exactly what was asked and a failed write loses nothing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct Action {
    std::string_view name;    // as --set and --show write it
    std::string_view prompt;  // as the window asks for it
};
// The order of input.cfg.
inline constexpr std::array<Action, 4> actions{
    {{"right", "walk right"}, {"left", "walk left"}, {"jump", "jump"}, {"fire", "fire"}}};

using Bindings = std::array<int32_t, actions.size()>;

// The action among the first `count` other than `except` that has `code`
// already; none when no other has it.
std::optional<std::size_t> action_with(const Bindings& bindings, int32_t code, std::size_t except,
                                       std::size_t count = actions.size());

// Empty when fine, else what is wrong.
std::string read_bindings(const std::filesystem::path& file, Bindings& bindings);

// Writes a temporary file beside `file`, reads it back through the game's reader
// and renames it over `file`, which keeps its mode; the old file stays as it
// was on any failure.
// Empty when fine, else what went wrong.
std::string write_bindings(const std::filesystem::path& file, const Bindings& bindings);
