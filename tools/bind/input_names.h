// SPDX-License-Identifier: GPL-3.0-or-later
// Names for input codes, as the player reads and types them: SDL's key names,
// and words of our own for the mouse's buttons and movements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// SDL's key names exist only once its video is started.
std::string input_name(int32_t code);  // "code N" for a code with no name

// The code of a name, ignoring case; none for a name nobody uses.
std::optional<int32_t> input_code_named(std::string_view name);
