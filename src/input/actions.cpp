// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's queue drained in one place, and the actions read from keys and pad.
#include "input/actions.h"

#include <SDL.h>

#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "input/pad.h"

int32_t poll_key(int32_t code)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        take_pad_event(event);
        take_key_event(event);
    }
    if (code < 0 || code >= key_state_size)
        return 0;
    return key_state[code];
}

int32_t poll_action_key(int32_t code)
{
    const int32_t key = poll_key(code);
    if (key != 0)
        return key;
    const bool held_by_pad = (code == key_right && pad_holds(PadAction::right))
                          || (code == key_left && pad_holds(PadAction::left))
                          || (code == key_jump && pad_holds(PadAction::jump))
                          || (code == key_fire && pad_holds(PadAction::fire));
    return held_by_pad ? input_down : input_up;  // the pad holds nothing while it is off
}
