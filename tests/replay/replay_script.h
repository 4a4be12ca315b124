// SPDX-License-Identifier: GPL-3.0-or-later
// A replay script: the input of one play as events by frame number, the
// frames to photograph and the last frame that counts.
//
//   # comment
//   0 key down 32        frame 0 is the title: what is held when it is left
//                        (Space, or a pad button that pad.cfg makes Start)
//   12 key down 275      pushed just before frame 12 runs
//   40 key up 275
//   41 button down 1     a mouse button (input code 321)
//   42 move -3 0         a mouse motion, relative x and y
//   50 pad button down 0 a pad's button (SDL's number), down or up
//   51 pad axis 0 20000  a pad's axis moving to a value, -32768 to 32767
//   52 pad hat 0 2       a pad's hat (d-pad) turning to SDL's value (2 right)
//   55 pad pulled        the pads the system lists: one fewer (or plugged: one more)
//   60 shot              a screenshot after frame 60 (with --shots)
//   90 end               the last frame; Escape ends the game in the next
//   90 end quiet         the script's own input ends the game in frame 90;
//                        no Escape is pushed and frame 90's line is not written
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>

struct ScriptEvent {
    enum class Kind { key_down, key_up, button_down, button_up, move,
                      pad_button_down, pad_button_up, pad_axis, pad_hat, pad_pulled, pad_plugged };
    uint32_t frame = 0;
    Kind kind = Kind::key_down;
    int32_t code = 0;  // key symbol, mouse button, or the pad's button, axis or hat number
    int32_t dx = 0;    // mouse motion; the pad axis's or hat's value
    int32_t dy = 0;
};

struct ReplayScript {
    std::vector<ScriptEvent> events;  // in frame order, as written within a frame
    std::vector<uint32_t> shots;
    uint32_t end_frame = 0;
    bool ends_itself = false;  // "end quiet"
};

// Reads a script; on a fault returns false and says which line and why.
bool read_script(std::istream& in, ReplayScript& script, std::string& error);

void write_script(std::ostream& out, const ReplayScript& script);

// True for the pad's pulled and plugged, which are no SDL events.
bool changes_pad_count(const ScriptEvent& event);

// The SDL event that the game's poll_key turns into the scripted input.
SDL_Event to_sdl_event(const ScriptEvent& event);

// The scripted form of an SDL input event; false for events the game ignores.
bool from_sdl_event(const SDL_Event& sdl, uint32_t frame, ScriptEvent& event);
