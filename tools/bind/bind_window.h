// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-bind's window: asks for the four actions in turn and shows by
// name what it recorded.
#pragma once

#include <optional>
#include <string>

#include "bindings_file.h"

class PadListener;

struct Asked {
    std::optional<Bindings> bindings;  // once all four are answered
    bool cancelled = false;            // Cancel or Escape: nothing is to change
};

// Opens the window (SDL's video must be started), shows `current` beside the
// actions not asked yet, and returns the new bindings; none when the player
// cancels or closes the window first. With pads, a pad input answers too: it
// goes to pads->answered and the action's key stays as it was. The game's
// background picture is drawn behind when it is loaded.
Asked ask_bindings(const Bindings& current, PadListener* pads = nullptr);

// Shows the saved bindings (and the pad's answers), and where they went, for a moment.
void show_saved(const Bindings& bindings, const std::string& where, const PadListener* pads = nullptr);

// Says in the window why the bindings were not written, until a key or a click.
void show_not_saved(const Bindings& bindings, const std::string& why);
