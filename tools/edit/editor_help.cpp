// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys and mouse, in the words of the help overlay and --help.
#include "editor_help.h"

#include <algorithm>

#include "graphics/picture_set.h"

namespace {

// "  1-5 6-0 M         palette: platforms 1-5, beetle frog bat bird wisp, masks"
std::string palette_line(std::span<const EnemyKind> kinds)
{
    // The key range follows platform_pictures, so with 5 pictures this is "1-5". The same text is
    // used again in the description.
    const std::string platforms = "1-" + std::to_string(platform_pictures);
    std::string keys = platforms + " ";
    std::string names;
    // The enemy range comes from the first and last kinds alone, so it reads correctly only when
    // the table is in the order of its keys. An empty table has no front() or back() to read and
    // gets no range.
    if (!kinds.empty())
        keys += std::string{kinds.front().palette_key, '-', kinds.back().palette_key, ' '};
    for (const EnemyKind& kind : kinds)
        names += std::string(kind.name) + " ";
    keys += "M";
    constexpr std::size_t key_column = 18;
    // Pads the keys to the column where the other help lines start their text, and leaves at least
    // one space when the keys are longer. "1-5 6-0 M" is 9 characters and grows to 18; with the
    // two leading spaces the description starts after 20.
    keys.resize(std::max(keys.size() + 1, key_column), ' ');
    // Each name was added with a space after it, so the last character is cut before the comma.
    return "  " + keys + "palette: platforms " + platforms + ", " + names.substr(0, names.size() - 1) + ", masks";
}

}  // namespace

std::vector<std::string> help_lines_for(std::span<const EnemyKind> kinds)
{
    return {
        "Mouse",
        "  left click        on a thing: select it; elsewhere: place the palette's choice",
        "  left drag         move the selected thing",
        "  Shift+click       place even over a thing",
        "  right drag        scroll the view; the wheel scrolls up and down",
        "  click the strip   the overview at the bottom: go there",
        "Keys",
        palette_line(kinds),
        "  G                 snap to the 8-pixel grid on or off",
        "  Tab               select the next thing under the mouse",
        "  Delete            remove the selected thing    C  copy it to the mouse",
        "  + -               the selected enemy's hit points",
        "  F  D              its facing, its walking direction",
        "  [ ]  \\            a beetle's patrol: narrower, wider; back to the game's own",
        "  Ctrl+Z  Ctrl+Y    undo, redo",
        "  Ctrl+S            save    Ctrl+Shift+S  save as: type the name, Enter",
        "  R                 reachable platforms green, the others red",
        "  P                 try it: play the level in the game, then come back",
        "  arrows  Home      scroll (Shift: farther); back to the player's start",
        "  F1                these keys    Escape  quit (asks when there are changes)",
    };
}

const std::vector<std::string>& help_lines()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> lines = help_lines_for(enemy_kinds());
    return lines;
}
