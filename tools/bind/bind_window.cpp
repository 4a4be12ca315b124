// SPDX-License-Identifier: GPL-3.0-or-later
// One prompt at a time: each event goes through the game's own input_changes,
// so what is recorded is the code the game will see down.
#include "bind_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "canvas.h"
#include "graphics/images.h"
#include "input/keyboard.h"
#include "input_names.h"
#include "menu_look.h"
#include "pad_answers.h"

namespace {

constexpr int window_w = 640;
constexpr int window_h = 480;
constexpr int rows_top = 64;
constexpr int row_h = 34;
constexpr int row_step = row_h + 4;
constexpr int name_x = 260;
constexpr int cancel_w = 200;
constexpr int cancel_h = 30;
constexpr int cancel_y = rows_top + static_cast<int>(actions.size()) * row_step + 16;
constexpr int message_y = cancel_y + cancel_h + 24;
constexpr Uint32 saved_pause_ms = 1200;
// A click this soon after the window takes the focus is the click that gave it.
constexpr Uint32 focus_click_ms = 400;

// A mouse movement counts once it has gone this far along one axis, so a mouse
// nudged while reaching for a key is not taken for an answer.
constexpr int motion_reach = 24;
constexpr Uint32 gesture_rest_ms = 200;
constexpr int last_mouse_button = 5;  // higher ones would share the motion codes

// The mouse answers only on purpose: a click on the asked row, or a sweep
// that starts with the pointer put on it. A click or a nudge anywhere else
// is never taken for an answer.
const char* const asking = "Press a key. For the mouse: click on the row, or point at it and sweep the mouse. "
                           "Backspace: back one; Escape: cancel";
const char* const asking_with_pad = "Press a key or a pad button, or move a stick. For the mouse: click on the row, "
                                    "or point at it and sweep the mouse. Backspace: back one; Escape: cancel";

struct Screen {
    const Bindings& shown;
    int asked;  // actions before this one are answered; actions.size() when all are
    std::string message;
    Colour message_ink;
    const PadListener* pads = nullptr;
};

SDL_Rect row_box(int row)
{
    return {static_cast<Sint16>(menu_margin), static_cast<Sint16>(rows_top + row * row_step),
            static_cast<Uint16>(window_w - 2 * menu_margin), static_cast<Uint16>(row_h)};
}

constexpr SDL_Rect cancel_box{menu_margin, cancel_y, cancel_w, cancel_h};

bool inside(const SDL_Rect& box, int x, int y)
{
    return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

// What a row shows: the pad's answer where the pad gave one, else the key.
std::string answer_name(const Screen& screen, int row)
{
    if (screen.pads != nullptr && screen.pads->answered[row])
        return pad_input_text(*screen.pads->answered[row]);
    return input_name(screen.shown[row]);
}

void draw(SDL_Surface* window, const Screen& screen)
{
    draw_menu_backdrop(window, background_image);
    draw_menu_title(window, "Keys");
    const bool asking_now = screen.asked < static_cast<int>(actions.size());
    draw_menu_panel(window, rows_top, (asking_now ? cancel_y + cancel_h : cancel_y - 16) - rows_top);
    for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
        const Colour ink = i == screen.asked ? menu_chosen_ink : i < screen.asked ? menu_item_ink : menu_greyed_ink;
        const SDL_Rect box = row_box(i);
        draw_menu_box(window, box.x, box.y, box.w, box.h, i == screen.asked);
        const int y = box.y + (box.h - text_height(menu_text_scale)) / 2;
        draw_text(window, std::string(actions[i].prompt), box.x + 8, y, ink, menu_text_scale);
        draw_text(window, i == screen.asked ? "?" : answer_name(screen, i), name_x, y, ink, menu_text_scale);
    }
    if (asking_now) {
        draw_menu_box(window, cancel_box.x, cancel_box.y, cancel_box.w, cancel_box.h, false);
        draw_text(window, "Cancel", cancel_box.x + 8, cancel_box.y + (cancel_h - text_height(menu_text_scale)) / 2,
                  menu_item_ink, menu_text_scale);
    }
    // A long message (a path) wraps at the window's edge, on a panel of its own.
    const std::vector<std::string> lines = wrapped(screen.message,
                                                   letters_across(window->w - 2 * menu_margin, menu_small_scale));
    constexpr int line_h = glyph_rows * menu_small_scale + 3;
    const int shown = std::min(static_cast<int>(lines.size()), (window->h - message_y) / line_h);
    if (shown > 0)
        draw_menu_panel(window, message_y, shown * line_h - 3);
    for (int line = 0; line < shown; ++line)
        draw_text(window, lines[line], menu_margin, message_y + line * line_h, screen.message_ink, menu_small_scale);
    SDL_Flip(window);
}

// The code an event answers with: the one entry it puts down. Empty with a
// refusal in `why` for inputs the game could not use.
std::optional<int32_t> answer(const SDL_Event& event, std::string& why)
{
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
// It answers only when it begins where the player put the pointer on the
// asked row: a pointer that was there before the row was asked, or that
// crosses it on its way, answers nothing.
struct Gesture {
    int gone_x = 0;
    int gone_y = 0;
    Uint32 last_ms = 0;
    bool answered = false;
    bool pointed = false;  // the pointer was moved onto the asked row and rests there
    bool on_row = false;   // this gesture began so
    // SDL measures the first movement after the pointer comes into the window
    // from wherever it last saw it, so that one is a jump, not a movement.
    bool pointer_inside = false;

    // Once the gesture has gone far enough along one axis: a movement along
    // that axis alone, as an event the game would get.
    std::optional<SDL_Event> add(const SDL_MouseMotionEvent& motion, Uint32 now_ms, const SDL_Rect& row)
    {
        if (!pointer_inside) {
            pointer_inside = true;
            return std::nullopt;
        }
        const bool from_row = inside(row, motion.x - motion.xrel, motion.y - motion.yrel);
        if (now_ms - last_ms > gesture_rest_ms) {
            gone_x = gone_y = 0;
            answered = false;
            on_row = pointed && from_row;
        }
        last_ms = now_ms;
        // Put there: it came onto the row from outside, and has not left it since.
        pointed = inside(row, motion.x, motion.y) && (pointed || !from_row);
        if (answered || !on_row)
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

Asked ask_bindings(const Bindings& current, PadListener* pads)
{
    SDL_Surface* window = SDL_SetVideoMode(window_w, window_h, 0, SDL_SWSURFACE);
    if (window == nullptr)
        return {};
    SDL_WM_SetCaption("Ledgeshot keys", "ledgeshot-bind");

    Bindings chosen = current;
    const char* const prompt = pads != nullptr && pads->pads() > 0 ? asking_with_pad : asking;
    Screen screen{chosen, 0, prompt, menu_note_ink, pads};
    Gesture gesture;
    draw(window, screen);
    SDL_Event event;
    Uint32 focused_ms = SDL_GetTicks();
    while (screen.asked < static_cast<int>(actions.size()) && SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT)
            return {};
        if (event.type == SDL_ACTIVEEVENT && event.active.state & SDL_APPMOUSEFOCUS && event.active.gain)
            gesture.pointer_inside = false;
        if (event.type == SDL_ACTIVEEVENT && event.active.state & SDL_APPINPUTFOCUS && event.active.gain)
            focused_ms = SDL_GetTicks();
        const bool focus_click = event.type == SDL_MOUSEBUTTONDOWN
                                 && ((SDL_GetAppState() & SDL_APPINPUTFOCUS) == 0
                                     || SDL_GetTicks() - focused_ms < focus_click_ms);
        if (focus_click)
            continue;
        const bool cancel_click = event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT
                                  && inside(cancel_box, event.button.x, event.button.y);
        if ((event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) || cancel_click)
            return {std::nullopt, true};
        if (event.type == SDL_MOUSEBUTTONDOWN && !inside(row_box(screen.asked), event.button.x, event.button.y))
            continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) {
            if (screen.asked > 0) {
                --screen.asked;
                gesture.pointed = false;
                chosen[screen.asked] = current[screen.asked];
                if (pads != nullptr)
                    pads->answered[screen.asked].reset();
            }
            screen.message = prompt;
            screen.message_ink = menu_note_ink;
            draw(window, screen);
            continue;
        }
        std::optional<SDL_Event> input = event;
        if (event.type == SDL_MOUSEMOTION)
            input = gesture.add(event.motion, SDL_GetTicks(), row_box(screen.asked));
        std::string why;
        const std::optional<int32_t> code = input ? answer(*input, why) : std::nullopt;
        const std::optional<PadInput> pad_input = !code && pads != nullptr ? pads->put_down(event) : std::nullopt;
        const std::optional<std::size_t> taken = code        ? action_with(chosen, *code, screen.asked, screen.asked)
                                                 : pad_input ? pads->action_with(*pad_input, screen.asked)
                                                             : std::nullopt;
        if (taken) {
            screen.message = (code ? input_name(*code) : pad_input_text(*pad_input)) + " is "
                             + std::string(actions[*taken].prompt) + " already";
            screen.message_ink = menu_problem_ink;
        } else if (code || pad_input) {
            if (pads != nullptr)
                pads->answered[screen.asked] = pad_input;  // a key answers for the keyboard alone
            if (code)
                chosen[screen.asked] = *code;
            ++screen.asked;
            screen.message = prompt;
            screen.message_ink = menu_note_ink;
            gesture.answered = true;
            gesture.pointed = false;
        } else if (!why.empty()) {
            screen.message = why;
            screen.message_ink = menu_problem_ink;
        } else if (event.type != SDL_VIDEOEXPOSE && event.type != SDL_ACTIVEEVENT) {
            continue;
        }
        draw(window, screen);
    }
    if (screen.asked < static_cast<int>(actions.size()))
        return {};
    return {chosen};
}

void show_saved(const Bindings& bindings, const std::string& where, const PadListener* pads)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr)
        return;
    draw(window, {bindings, static_cast<int>(actions.size()), "Saved in " + where, menu_title_ink, pads});
    SDL_Delay(saved_pause_ms);
}

void show_not_saved(const Bindings& bindings, const std::string& why)
{
    SDL_Surface* window = SDL_GetVideoSurface();
    if (window == nullptr)
        return;
    draw(window,
         {bindings, static_cast<int>(actions.size()), "Not saved: " + why + " (any key closes)", menu_problem_ink});
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_KEYDOWN && event.type != SDL_QUIT
           && event.type != SDL_MOUSEBUTTONDOWN) {
    }
}
