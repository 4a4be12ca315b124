// Turns SDL's events into held-down states; the game only ever asks for states.
#include "input/keyboard.h"

#include <SDL.h>

std::array<int16_t, key_state_size> key_state{};

namespace {

constexpr int16_t down = -1;
constexpr int16_t up = 0;

void set_state(int32_t code, int16_t value)
{
    if (code >= 0 && code < key_state_size)
        key_state[code] = value;
}

void take_event(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        set_state(event.key.keysym.sym, down);
        break;
    case SDL_KEYUP:
        set_state(event.key.keysym.sym, up);
        break;
    case SDL_MOUSEBUTTONDOWN:
        set_state(mouse_button_base + event.button.button, down);
        break;
    case SDL_MOUSEBUTTONUP:
        set_state(mouse_button_base + event.button.button, up);
        break;
    case SDL_MOUSEMOTION:
        set_state(mouse_left_code, event.motion.xrel < 0 ? down : up);
        set_state(mouse_right_code, event.motion.xrel > 0 ? down : up);
        set_state(mouse_up_code, event.motion.yrel < 0 ? down : up);
        set_state(mouse_down_code, event.motion.yrel > 0 ? down : up);
        break;
    default:
        break;  // a window-close request, among others, changes nothing
    }
}

} // namespace

int32_t poll_key(int32_t code)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        take_event(event);
    if (code < 0 || code >= key_state_size)
        return 0;
    return key_state[code];
}
