// SPDX-License-Identifier: GPL-3.0-or-later
// One prompt at a time: each event goes through the game's own input_changes,
// so what is recorded is the code the game will see down.
#include "bind_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "input/keyboard.h"
#include "input_names.h"
#include "pad_answers.h"
#include "canvas.h"

namespace {

constexpr int window_w = 640;
constexpr int window_h = 240;
constexpr int margin = 24;
constexpr int title_scale = 3;
constexpr int text_scale = 2;
constexpr int row_step = 26;
constexpr int first_row_y = 70;
constexpr int name_x = 260;
constexpr int message_y = 190;
constexpr Uint32 saved_pause_ms = 1200;
// A click this soon after the window takes the focus is the click that gave it.
constexpr Uint32 focus_click_ms = 400;

// A mouse movement counts once it has gone this far along one axis, so a mouse
// nudged while reaching for a key is not taken for an answer.
constexpr int motion_reach = 24;
constexpr Uint32 gesture_rest_ms = 200;
constexpr int last_mouse_button = 5;  // higher ones would share the motion codes

constexpr Colour background{28, 36, 82};
constexpr Colour title_ink{255, 214, 74};
constexpr Colour asked_ink{255, 214, 74};
constexpr Colour done_ink{240, 240, 250};
constexpr Colour waiting_ink{130, 136, 170};
constexpr Colour refusal_ink{255, 120, 110};

const char* const asking = "Press a key or a mouse button, or move the mouse (Backspace: back one)";
const char* const asking_with_pad =
    "Press a key, a mouse or pad button, or move the mouse or a stick (Backspace: back one)";

struct Screen {
    const Bindings& shown;
    int asked;  // actions before this one are answered; actions.size() when all are
    std::string message;
    Colour message_ink;
    const PadListener* pads = nullptr;
};

// What a row shows: the pad's answer where the pad gave one, else the key.
std::string answer_name(const Screen& screen, int row)
{
    if (screen.pads != nullptr && screen.pads->answered[row])
        return pad_input_text(*screen.pads->answered[row]);
    return input_name(screen.shown[row]);
}

void draw(SDL_Surface* window, const Screen& screen)
{
    fill_box(window, 0, 0, window->w, window->h, background);
    draw_text(window, "Ledgeshot keys", margin, margin, title_ink, title_scale);
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
        const Colour ink = i == screen.asked ? asked_ink : i < screen.asked ? done_ink : waiting_ink;
        const int y = first_row_y + i * row_step;
        draw_text(window, std::string(i == screen.asked ? "> " : "  ") + std::string(actions[i].prompt), margin, y, ink,
                  text_scale);
        draw_text(window, i == screen.asked ? "?" : answer_name(screen, i), name_x, y, ink, text_scale);
    }
    // A long message (a path) wraps at the window's edge.
    int y = message_y;
    for (const std::string& line : wrapped(screen.message, letters_across(window->w - 2 * margin, text_scale))) {
        if (y + text_height(text_scale) > window->h)
            break;
        draw_text(window, line, margin, y, screen.message_ink, text_scale);
        y += text_height(text_scale) + 4;
    }
    SDL_Flip(window);
}

// The code an event answers with: the one entry it puts down. Empty with a
// refusal in `why` for inputs the game could not use.
std::optional<int32_t> answer(const SDL_Event& event, std::string& why)
{
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == key_escape) {
        why = "Not Escape: it ends the game";
        return std::nullopt;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_UNKNOWN) {
        why = "That key has no code of its own";
        return std::nullopt;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button > last_mouse_button) {
        why = "Only mouse buttons 1 to 5 can be used";
        return std::nullopt;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEMOTION)
        return std::nullopt;
    const InputChanges taken = input_changes(event);
    for (int i = 0; i < taken.count; ++i)
        if (taken.changes[i].state == input_down)
            return taken.changes[i].code;
    return std::nullopt;
}

// A run of mouse movements without a rest is one gesture, and a gesture
// answers at most once: a long sweep must not answer the next question too.
struct Gesture {
    int gone_x = 0;
    int gone_y = 0;
    Uint32 last_ms = 0;
    bool answered = false;
    // SDL measures the first movement after the pointer comes into the window
    // from wherever it last saw it, so that one is a jump, not a movement.
    bool pointer_inside = false;

    // Once the gesture has gone far enough along one axis: a movement along
    // that axis alone, as an event the game would get.
    std::optional<SDL_Event> add(const SDL_MouseMotionEvent& motion, Uint32 now_ms)
    {
        if (!pointer_inside) {
            pointer_inside = true;
            return std::nullopt;
        }
        if (now_ms - last_ms > gesture_rest_ms) {
            gone_x = gone_y = 0;
            answered = false;
        }
        last_ms = now_ms;
        if (answered)
            return std::nullopt;
        gone_x += motion.xrel;
        gone_y += motion.yrel;
        const bool along_x = std::abs(gone_x) >= std::abs(gone_y);
        if (std::abs(along_x ? gone_x : gone_y) < motion_reach)
            return std::nullopt;
        SDL_Event straight{};
        straight.motion.type = SDL_MOUSEMOTION;
        straight.motion.xrel = static_cast<Sint16>(along_x ? (gone_x < 0 ? -1 : 1) : 0);
        straight.motion.yrel = static_cast<Sint16>(along_x ? 0 : (gone_y < 0 ? -1 : 1));
        return straight;
    }
};

}  // namespace

std::optional<Bindings> ask_bindings(const Bindings& current, PadListener* pads)
{
    SDL_Surface* window = SDL_SetVideoMode(window_w, window_h, 0, SDL_SWSURFACE);
    if (window == nullptr)
        return std::nullopt;
    SDL_WM_SetCaption("Ledgeshot keys", "ledgeshot-bind");

    Bindings chosen = current;
    const char* const prompt = pads != nullptr && pads->pads() > 0 ? asking_with_pad : asking;
    Screen screen{chosen, 0, prompt, done_ink, pads};
    Gesture gesture;
    draw(window, screen);
    SDL_Event event;
    Uint32 focused_ms = SDL_GetTicks();
    while (screen.asked < static_cast<int>(actions.size()) && SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            return std::nullopt;
        if (event.type == SDL_ACTIVEEVENT && event.active.state & SDL_APPMOUSEFOCUS && event.active.gain)
            gesture.pointer_inside = false;
        if (event.type == SDL_ACTIVEEVENT && event.active.state & SDL_APPINPUTFOCUS && event.active.gain)
            focused_ms = SDL_GetTicks();
        const bool focus_click = event.type == SDL_MOUSEBUTTONDOWN
                                 && ((SDL_GetAppState() & SDL_APPINPUTFOCUS) == 0
                                     || SDL_GetTicks() - focused_ms < focus_click_ms);
        if (focus_click)
            continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
            if (screen.asked > 0) {
                --screen.asked;
                chosen[screen.asked] = current[screen.asked];
                if (pads != nullptr)
                    pads->answered[screen.asked].reset();
            }
            screen.message = prompt;
            screen.message_ink = done_ink;
            draw(window, screen);
            continue;
        }
        std::optional<SDL_Event> input = event;
        if (event.type == SDL_MOUSEMOTION)
            input = gesture.add(event.motion, SDL_GetTicks());
        std::string why;
        const std::optional<int32_t> code = input ? answer(*input, why) : std::nullopt;
        const std::optional<PadInput> pad_input = !code && pads != nullptr ? pads->put_down(event) : std::nullopt;
        const std::optional<std::size_t> taken = code        ? action_with(chosen, *code, screen.asked, screen.asked)
                                                 : pad_input ? pads->action_with(*pad_input, screen.asked)
                                                             : std::nullopt;
        if (taken) {
            screen.message = (code ? input_name(*code) : pad_input_text(*pad_input)) + " is "
                             + std::string(actions[*taken].prompt) + " already";
            screen.message_ink = refusal_ink;
        } else if (code || pad_input) {
            if (pads != nullptr)
                pads->answered[screen.asked] = pad_input;  // a key answers for the keyboard alone
            if (code)
                chosen[screen.asked] = *code;
            ++screen.asked;
            screen.message = prompt;
            screen.message_ink = done_ink;
            gesture.answered = true;
        } else if (!why.empty()) {
            screen.message = why;
            screen.message_ink = refusal_ink;
        } else if (event.type != SDL_VIDEOEXPOSE && event.type != SDL_ACTIVEEVENT) {
            continue;
        }
        draw(window, screen);
    }
    if (screen.asked < static_cast<int>(actions.size()))
        return std::nullopt;
    return chosen;
}

void show_saved(const Bindings& bindings, const std::string& where, const PadListener* pads)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr)
        return;
    draw(window, {bindings, static_cast<int>(actions.size()), "Saved in " + where, title_ink, pads});
    SDL_Delay(saved_pause_ms);
}

void show_not_saved(const Bindings& bindings, const std::string& why)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr)
        return;
    draw(window, {bindings, static_cast<int>(actions.size()), "Not saved: " + why + " (any key closes)", refusal_ink});
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_KEYDOWN && event.type != SDL_QUIT
           && event.type != SDL_MOUSEBUTTONDOWN) {
    }
}
