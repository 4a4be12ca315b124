// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse's codes are named first: 321 and 322 are also key codes (euro,
// undo), but the game's players know them as the mouse buttons.
#include "input_names.h"

#include <SDL.h>

#include <array>

#include "input/keyboard.h"
#include "input/tokens.h"

namespace {

// Turns input codes into names and names back into codes. Both directions try this mouse table
// before SDL's key names, so a code or name found in both belongs to the mouse. The table's order
// is the order of the codes: entry i stands for first_mouse_code + i.
constexpr std::array<std::string_view, 9> mouse_names{"left button", "middle button", "right button",
                                                      "wheel up",    "wheel down",    "mouse left",
                                                      "mouse right", "mouse up",      "mouse down"};
constexpr int32_t first_mouse_code = mouse_button_base + 1;
// Entries 0 to 4 are the buttons and wheel, 5 to 8 the movements; the codes must run on without a
// gap for the index arithmetic to hold.
static_assert(first_mouse_code + 4 == mouse_left_code - 1 && mouse_left_code + 3 == mouse_down_code);

constexpr std::string_view unknown_key = "unknown key";  // SDL's name for a code without one

bool same_words(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && lower_case_ascii(a) == lower_case_ascii(b);
}

}  // namespace

std::string input_name(int32_t code)
{
    if (code >= first_mouse_code && code <= mouse_down_code)
        return std::string(mouse_names[code - first_mouse_code]);
    if (code > 0 && code < SDLK_LAST) {
        const std::string_view name = SDL_GetKeyName(static_cast<SDLKey>(code));
        if (name != unknown_key)
            return std::string(name);
    }
    return "code " + std::to_string(code);
}

std::optional<int32_t> input_code_named(std::string_view name)
{
    for (int32_t i = 0; i < static_cast<int32_t>(mouse_names.size()); ++i)
        if (same_words(name, mouse_names[i]))
            return first_mouse_code + i;
    // Without this the search below would return the first code that has no name.
    if (same_words(name, unknown_key))
        return std::nullopt;
    // Where two keys share a name, the lowest code wins.
    for (int32_t code = 1; code < SDLK_LAST; ++code)
        if (same_words(name, SDL_GetKeyName(static_cast<SDLKey>(code))))
            return code;
    return std::nullopt;
}
