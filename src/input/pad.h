// SPDX-License-Identifier: GPL-3.0-or-later
// The optional pad: started only when the game folder has pad.cfg. It holds
// the game's four actions beside the keyboard, Start leaves the title, and
// Back with Start ends the game as Escape does.
#pragma once

#include <cstdint>

#include "input/pad_settings.h"

inline constexpr char pad_settings_file[] = "pad.cfg";
// How often, in frames, the pads the system lists are counted (about a second).
inline constexpr int32_t pad_check_frames = 30;

// pad.cfg, the joystick subsystem and every pad SDL lists, when the folder
// has pad.cfg; nothing at all when it does not. True when the pad is on.
bool start_pad();

// The same with settings already read, for tests and tools.
void start_pad(const PadSettings& settings);

// What one pad event does to the held buttons, axes and hats; poll_key
// (actions.h) hands over every event it takes from SDL's queue. Ignored with the pad off.
union SDL_Event;
void take_pad_event(const SDL_Event& event);

bool pad_holds(PadAction action);

bool pad_start_down();
bool pad_quit_down();

// Once a frame. SDL 1.2 tells nothing of pads plugged in or pulled out, so
// every pad_check_frames frames the pads the system lists are counted; when
// the count has changed, every held input is let go and the joystick
// subsystem reopens every pad it now finds.
void watch_pad();

// How the pads are counted: on Linux the joystick device nodes (js*) in
// /dev/input, elsewhere SDL's own count. Tests and the replay runner script it.
using PadCounter = int (*)();
void set_pad_counter(PadCounter counter);

// The pad off, every pad closed and every input up, as a new process has it.
void reset_pad();
