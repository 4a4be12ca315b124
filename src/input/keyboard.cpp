// SPDX-License-Identifier: GPL-3.0-or-later
// Turns SDL's events into held-down states; the game only ever asks for states.
#include "input/keyboard.h"

#include <SDL.h>

// Keeps one table of held inputs, indexed by key or mouse code. Each SDL event is first translated
// by input_changes into at most four pairs of code and state; take_key_event then writes the pairs
// that fit, and poll_key reads the table once the queue is drained.
std::array<int16_t, key_state_size> key_state{};

void reset_key_state()
{
    key_state = {};
}

namespace {

InputChanges one_change(int32_t code, int16_t state)
{
    // Only entry 0 is filled, so readers must stop at count.
    InputChanges taken;
    taken.changes[0] = {code, state};
    taken.count = 1;
    return taken;
}

InputChanges motion_changes(Sint16 xrel, Sint16 yrel)
{
    InputChanges taken;
    // Every motion writes all four directions, which clears the previous movement: xrel -3 with
    // yrel 0 sets 326 to -1 and 327, 328 and 329 to 0.
    taken.changes = {{{mouse_left_code, xrel < 0 ? input_down : input_up},
                      {mouse_right_code, xrel > 0 ? input_down : input_up},
                      {mouse_up_code, yrel < 0 ? input_down : input_up},
                      {mouse_down_code, yrel > 0 ? input_down : input_up}}};
    taken.count = 4;
    return taken;
}

} // namespace

InputChanges input_changes(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        return one_change(event.key.keysym.sym, input_down);
    case SDL_KEYUP:
        return one_change(event.key.keysym.sym, input_up);
    case SDL_MOUSEBUTTONDOWN:
        return one_change(mouse_button_base + event.button.button, input_down);
    case SDL_MOUSEBUTTONUP:
        return one_change(mouse_button_base + event.button.button, input_up);
    case SDL_MOUSEMOTION:
        return motion_changes(event.motion.xrel, event.motion.yrel);
    default:
        return {};  // a window-close request, among others, changes nothing
    }
}

void take_key_event(const SDL_Event& event)
{
    const InputChanges taken = input_changes(event);
    for (int i = 0; i < taken.count; ++i) {
        const InputChange change = taken.changes[i];
        // Codes outside 0..1024 are dropped, as they would index past the table.
        if (change.code >= 0 && change.code < key_state_size)
            key_state[change.code] = change.state;
    }
}
