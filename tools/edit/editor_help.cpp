// The editor's keys and mouse, in the words of the help overlay and --help.
#include "editor_help.h"

const std::vector<std::string>& help_lines()
{
    static const std::vector<std::string> lines{
        "Mouse",
        "  left click        on a thing: select it; elsewhere: place the palette's choice",
        "  left drag         move the selected thing",
        "  Shift+click       place even over a thing",
        "  right drag        scroll the view; the wheel scrolls up and down",
        "  click the strip   the overview at the bottom: go there",
        "Keys",
        "  1-5 6-0 M         palette: platforms 1-5, beetle frog bat bird wisp, masks",
        "  G                 snap to the 8-pixel grid on or off",
        "  Tab               select the next thing under the mouse",
        "  Delete            remove the selected thing    C  copy it to the mouse",
        "  + -               the selected enemy's hit points",
        "  F  D              its facing, its walking direction",
        "  [ ]  \\            a beetle's patrol: narrower, wider; back to the game's own",
        "  Ctrl+Z  Ctrl+Y    undo, redo",
        "  Ctrl+S            save",
        "  R                 reachable platforms green, the others red",
        "  P                 try it: play the level in the game, then come back",
        "  arrows  Home      scroll (Shift: farther); back to the player's start",
        "  F1                these keys    Escape  quit (asks when there are changes)",
    };
    return lines;
}
