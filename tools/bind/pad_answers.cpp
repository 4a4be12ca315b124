// SPDX-License-Identifier: GPL-3.0-or-later
// A pad event answers only when it puts something down: a stick answers as
// it crosses the dead zone, not at every movement after.
#include "pad_answers.h"

namespace {

// The window's actions are the pad's first four, in the same order.
constexpr bool actions_match_the_pad()
{
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name != pad_action_names[i])
            return false;
    return true;
}
static_assert(actions_match_the_pad());

int8_t side(Sint16 value, int32_t dead_zone)
{
    return value > dead_zone ? 1 : value < -dead_zone ? -1 : 0;
}

}  // namespace

PadListener::PadListener(int32_t dead_zone) : dead_zone(dead_zone)
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_Joystick* joystick = SDL_JoystickOpen(i);
        if (joystick == nullptr)
            continue;
        opened.push_back(joystick);
        for (int axis = 0; axis < SDL_JoystickNumAxes(joystick); ++axis)
            stick_sides[{i, axis}] = side(SDL_JoystickGetAxis(joystick, axis), dead_zone);
    }
}

PadListener::~PadListener()
{
    for (SDL_Joystick* joystick : opened)
        SDL_JoystickClose(joystick);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

std::optional<PadInput> PadListener::put_down(const SDL_Event& event)
{
    using K = PadInput::Kind;
    switch (event.type) {
    case SDL_JOYBUTTONDOWN: return PadInput{K::button, event.jbutton.button};
    case SDL_JOYAXISMOTION: {
        int8_t& was = stick_sides[{event.jaxis.which, event.jaxis.axis}];
        const int8_t now = side(event.jaxis.value, dead_zone);
        const bool crossed = now != 0 && now != was;
        was = now;
        if (!crossed)
            return std::nullopt;
        return PadInput{K::axis, event.jaxis.axis, now};
    }
    case SDL_JOYHATMOTION:
        // One way only: a diagonal is on the way to the direction meant.
        if (event.jhat.value == SDL_HAT_UP || event.jhat.value == SDL_HAT_RIGHT || event.jhat.value == SDL_HAT_DOWN
            || event.jhat.value == SDL_HAT_LEFT)
            return PadInput{K::hat, event.jhat.hat, 1, event.jhat.value};
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<std::size_t> PadListener::action_with(const PadInput& input, std::size_t count) const
{
    for (std::size_t i = 0; i < count && i < answered.size(); ++i)
        if (answered[i] == input)
            return i;
    return std::nullopt;
}

bool PadListener::any_answer() const
{
    for (const std::optional<PadInput>& answer : answered)
        if (answer)
            return true;
    return false;
}

PadSettings PadListener::answered_over(PadSettings settings) const
{
    for (size_t i = 0; i < answered.size(); ++i)
        if (answered[i])
            settings.inputs[i] = {*answered[i]};
    return settings;
}
