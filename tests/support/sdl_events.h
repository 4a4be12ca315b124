// SPDX-License-Identifier: GPL-3.0-or-later
// SDL events as SDL itself queues them, for the tests that push them or hand
// them on: the event's type in its own part too, and the pressed state.
#pragma once

#include <SDL.h>

inline SDL_Event key_event(SDLKey sym, bool down = true, SDLMod mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

inline SDL_Event mouse_button_event(Uint8 button, bool down = true, int x = 0, int y = 0)
{
    SDL_Event event{};
    event.type = event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = button;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

inline SDL_Event mouse_motion_event(int x, int y, int xrel, int yrel)
{
    SDL_Event event{};
    event.type = event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    event.motion.xrel = static_cast<Sint16>(xrel);
    event.motion.yrel = static_cast<Sint16>(yrel);
    return event;
}

inline SDL_Event pad_button_event(int button, bool down = true)
{
    SDL_Event event{};
    event.type = event.jbutton.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.jbutton.button = static_cast<Uint8>(button);
    return event;
}

inline SDL_Event pad_axis_event(int axis, int value)
{
    SDL_Event event{};
    event.type = event.jaxis.type = SDL_JOYAXISMOTION;
    event.jaxis.axis = static_cast<Uint8>(axis);
    event.jaxis.value = static_cast<Sint16>(value);
    return event;
}

inline SDL_Event pad_hat_event(int hat, Uint8 value)
{
    SDL_Event event{};
    event.type = event.jhat.type = SDL_JOYHATMOTION;
    event.jhat.hat = static_cast<Uint8>(hat);
    event.jhat.value = value;
    return event;
}

// An event that carries nothing but its type (a window-close request, an expose).
inline SDL_Event plain_event(Uint8 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}
