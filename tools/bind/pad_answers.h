// SPDX-License-Identifier: GPL-3.0-or-later
// The pad's answers in ledgeshot-bind's window: a button pressed, a stick
// pushed past the dead zone, or a d-pad pointing one way answers the action
// asked, for pad.cfg, as a key answers it for input.cfg.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bindings_file.h"
#include "input/pad_settings.h"

class PadListener {
public:
    // Starts SDL's joystick subsystem and opens every pad it lists; where a
    // stick rests (a trigger at one end) is where it counts as let go.
    explicit PadListener(int32_t dead_zone);
    ~PadListener();
    PadListener(const PadListener&) = delete;
    PadListener& operator=(const PadListener&) = delete;

    int pads() const { return static_cast<int>(opened.size()); }

    // What event puts down; none for anything else, so a stick held past
    // the dead zone answers once.
    std::optional<PadInput> put_down(const SDL_Event& event);

    // The action among the first `count` answered with input already.
    std::optional<std::size_t> action_with(const PadInput& input, std::size_t count) const;

    // The actions' answers in order; empty where the pad gave none.
    std::array<std::optional<PadInput>, actions.size()> answered;

    bool any_answer() const;
    // The settings with each answered action held by its answer alone.
    PadSettings answered_over(PadSettings settings) const;

private:
    int32_t dead_zone;
    std::vector<SDL_Joystick*> opened;
    std::map<std::pair<int, int>, int8_t> stick_sides;  // pad and axis: -1, 0 or +1
};
