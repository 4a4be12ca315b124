// SPDX-License-Identifier: GPL-3.0-or-later
// The pad's held inputs, taken from SDL's joystick events, and the actions
// they hold under pad.cfg.
#include "input/pad.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

constexpr int input_indexes = 256;

struct HeldInputs {
    std::array<bool, input_indexes> buttons{};
    std::array<int16_t, input_indexes> axes{};
    std::array<uint8_t, input_indexes> hats{};
};

// The browser's pads come through its Gamepad API; under node (the replays)
// there is none, and emscripten's joystick code would throw.
bool joysticks_available()
{
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return typeof navigator !== 'undefined' && !!navigator.getGamepads; }) != 0;
#else
    return true;
#endif
}

int system_pad_count()
{
#ifdef __linux__
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/input", error))
        if (entry.path().filename().string().rfind("js", 0) == 0)
            ++count;
    return count;
#else
    return joysticks_available() ? SDL_NumJoysticks() : 0;
#endif
}

bool pad_on = false;
PadSettings settings;
HeldInputs held;
std::vector<SDL_Joystick*> opened;
PadCounter count_pads = system_pad_count;
int pads_listed = 0;
int32_t frames_since_check = 0;

bool input_held(const PadInput& input)
{
    switch (input.kind) {
    case PadInput::Kind::button:
        return held.buttons[input.index];
    case PadInput::Kind::axis:
        return input.sign > 0 ? held.axes[input.index] > settings.dead_zone
                              : held.axes[input.index] < -settings.dead_zone;
    case PadInput::Kind::hat:
        return (held.hats[input.index] & input.hat) != 0;
    }
    return false;
}

void close_pads()
{
    for (SDL_Joystick* joystick : opened)
        SDL_JoystickClose(joystick);
    opened.clear();
}

void open_pads()
{
    if (!joysticks_available())
        return;
    // Switching joystick events on empties SDL's queue: what is in it goes
    // back after, or a key pressed or let go meanwhile would be lost.
    std::vector<SDL_Event> waiting;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;)
        waiting.push_back(event);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_JoystickEventState(SDL_ENABLE);
    for (SDL_Event& event : waiting)
        SDL_PushEvent(&event);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_Joystick* joystick = SDL_JoystickOpen(i))
            opened.push_back(joystick);
}

} // namespace

bool start_pad()
{
    std::optional<PadSettings> read = load_pad_settings(pad_settings_file);
    if (read)
        start_pad(*read);
    return read.has_value();
}

void start_pad(const PadSettings& chosen)
{
    settings = chosen;
    pad_on = true;
    held = {};
    pads_listed = count_pads();
    frames_since_check = 0;
    open_pads();
}

void take_pad_event(const SDL_Event& event)
{
    if (!pad_on)
        return;
    switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        held.buttons[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
        break;
    case SDL_JOYAXISMOTION:
        held.axes[event.jaxis.axis] = event.jaxis.value;
        break;
    case SDL_JOYHATMOTION:
        held.hats[event.jhat.hat] = event.jhat.value;
        break;
    default:
        break;
    }
}

bool pad_holds(PadAction action)
{
    if (!pad_on)
        return false;
    for (const PadInput& input : settings.inputs[static_cast<int>(action)])
        if (input_held(input))
            return true;
    return false;
}

bool pad_start_down()
{
    return pad_holds(PadAction::start);
}

bool pad_quit_down()
{
    return pad_holds(PadAction::back) && pad_holds(PadAction::start);
}

void watch_pad()
{
    if (!pad_on || ++frames_since_check < pad_check_frames)
        return;
    frames_since_check = 0;
    const int listed = count_pads();
    if (listed == pads_listed)
        return;
    // A pulled pad sends nothing more: whatever it held would stay held.
    pads_listed = listed;
    close_pads();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    open_pads();
    held = {};
}

void set_pad_counter(PadCounter counter)
{
    count_pads = counter != nullptr ? counter : system_pad_count;
}

void reset_pad()
{
    // After SDL_Quit the pads are closed already, and their handles gone.
    if (pad_on && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        close_pads();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    opened.clear();
    pad_on = false;
    settings = {};
    held = {};
    count_pads = system_pad_count;
    pads_listed = 0;
    frames_since_check = 0;
}
