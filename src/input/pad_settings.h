// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg: which pad buttons, stick directions and d-pad directions hold each
// of the pad's actions, and the stick's dead zone. Read with the game's token
// reader, a key and then its value:
//
//   right, axis 0 +        left, hat 0 left       jump, button 0
//   start, button 7        back, button 6         dead_zone, 8000
//   fire, none             (unbinds fire)
//
// An action's first line in the file replaces its default ways, each further
// line adds one; an action the file never names keeps its defaults.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The four of the game, then the two the driver asks: Start leaves the title,
// Back and Start held together end the game.
enum class PadAction { right, left, jump, fire, start, back };
inline constexpr int pad_action_count = 6;
inline constexpr std::array<std::string_view, pad_action_count> pad_action_names{
    "right", "left", "jump", "fire", "start", "back"};

// One way of holding an action: a button down, an axis pushed past the dead
// zone one way, or a hat (d-pad) pointing one way. Indexes are SDL's, 0..255.
struct PadInput {
    enum class Kind { button, axis, hat };
    Kind kind = Kind::button;
    uint8_t index = 0;
    int8_t sign = 1;    // axis: +1 or -1
    uint8_t hat = 0;    // hat: SDL_HAT_UP 1, RIGHT 2, DOWN 4, LEFT 8
    bool operator==(const PadInput&) const = default;
};

inline constexpr std::size_t most_inputs_per_action = 8;
inline constexpr int32_t default_dead_zone = 8000;
inline constexpr int32_t largest_dead_zone = 32767;  // no stick reaches past it: the stick is off

struct PadSettings {
    std::array<std::vector<PadInput>, pad_action_count> inputs;
    int32_t dead_zone = default_dead_zone;
};

// The ways a pad.cfg that names nothing gives: the left stick, the d-pad (as
// a hat or as axis 6, as Linux reports either), A jumps, X fires, Start, Back.
PadSettings default_pad_settings();

// The settings in file_name over the defaults; nullopt when it is missing or
// no regular file, so the game starts without any joystick at all.
std::optional<PadSettings> load_pad_settings(const char* file_name);

// "button 3", "axis 0 -", "hat 0 left" (any letter case, blanks between the
// words); nullopt for anything else.
std::optional<PadInput> parse_pad_input(std::string_view text);

// The text parse_pad_input reads back.
std::string pad_input_text(const PadInput& input);
