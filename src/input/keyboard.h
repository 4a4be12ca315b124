// SPDX-License-Identifier: GPL-3.0-or-later
// The table of held-down inputs, filled from SDL's event queue.
// One number space: key codes, 320 + mouse button, 326..329 for mouse motion.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int32_t key_state_size = 1025;
inline constexpr int32_t key_escape = 27;
inline constexpr int32_t key_space = 32;
inline constexpr int32_t mouse_button_base = 320;
inline constexpr int32_t mouse_left_code = 326;
inline constexpr int32_t mouse_right_code = 327;
inline constexpr int32_t mouse_up_code = 328;
inline constexpr int32_t mouse_down_code = 329;

inline constexpr int16_t input_down = -1;
inline constexpr int16_t input_up = 0;

// -1 when down, 0 when up. Written only by take_key_event.
extern std::array<int16_t, key_state_size> key_state;

// Every input up, as at process start.
void reset_key_state();

// What one event does to key_state: one entry for a key or a mouse button, all
// four motion entries for a mouse movement, none for anything else. The key
// helper reads events through this too, so it records the codes the game reads.
struct InputChange {
    int32_t code;
    int16_t state;
};
struct InputChanges {
    std::array<InputChange, 4> changes;
    int count = 0;
};
union SDL_Event;
InputChanges input_changes(const SDL_Event& event);

// key_state after one event; poll_key (actions.h) hands over every event it
// takes from SDL's queue.
void take_key_event(const SDL_Event& event);
