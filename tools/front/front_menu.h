// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's pages and what a key, a pad or the mouse does on them:
// plain data and moves, no drawing and no files, so the tests drive it
// with the same events the window gets.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "input/pad_settings.h"

// unsaved: asked on leaving Settings with changes not saved.
enum class Page { front, levels, settings, unsaved };

// What a chosen item asks for. The menu handles the moves between its own
// pages; the others come back to the front end as requests.
enum class Command {
    none,
    play,
    levels,
    keys,
    edit,
    settings,
    quit,
    play_level,
    window_size,
    effects_volume,
    music_volume,
    save,
    save_and_leave,
    drop_changes,
    back
};

struct MenuItem {
    std::string label;
    Command command = Command::none;
    int level = -1;       // for play_level: the index in the level list
    bool enabled = true;  // a greyed item is shown but never chosen
};

// One step of the player's input, whatever it came from.
enum class Move { none, up, down, first, last, left, right, choose, back };

// A box on the window, for the mouse.
struct ItemBox {
    int x, y, w, h;
};

struct Request {
    Command command = Command::none;
    int level = -1;  // for play_level; for a setting stepped, -1 or +1
};

// The pad's ways of working the menu, from the player's pad.cfg: jump or
// start chooses, back goes back, the walk ways move left and right, and the
// d-pad or stick they are on moves up and down too (a stick's up and down
// is the axis after its left and right one, as Linux numbers pads).
struct MenuPad {
    std::vector<PadInput> choose, back, up, down, left, right;
};
MenuPad menu_pad(const PadSettings& settings);

// A pad's stick is read as a direction only past this much of its travel.
inline constexpr int16_t stick_threshold = 16000;

class FrontMenu {
public:
    // The pages' items, from the level list (names, greyed ones) and the settings' lines.
    void set_levels(std::vector<MenuItem> levels);
    void set_settings(std::vector<MenuItem> settings);
    void set_pad(MenuPad pad);
    // Play greyed while the player's own level cannot be played.
    void offer_play(bool offered);
    // Whether Settings holds changes not saved; leaving then asks first.
    void set_unsaved(bool unsaved) { unsaved_ = unsaved; }
    void open(Page page);

    Page page() const { return page_; }
    const std::vector<MenuItem>& items() const;
    int selected() const { return selected_[static_cast<int>(page_)]; }

    // A key, a pad's button, hat or stick, or the mouse over the item boxes
    // of the page as drawn; gives what the front end must do, if anything.
    Request handle(const SDL_Event& event, const std::vector<ItemBox>& boxes);
    Request apply(Move move);

private:
    Move move_for(const SDL_Event& event);
    void select(int index);
    void leave_page();

    Page page_ = Page::front;
    std::vector<MenuItem> front_items_{{"Play", Command::play},         {"Levels", Command::levels},
                                       {"Keys", Command::keys},         {"Edit", Command::edit},
                                       {"Settings", Command::settings}, {"Quit", Command::quit}};
    std::vector<MenuItem> level_items_{{"Back", Command::back}};
    std::vector<MenuItem> setting_items_{{"Back", Command::back}};
    std::vector<MenuItem> unsaved_items_{{"Save and go back", Command::save_and_leave},
                                         {"Go back without saving", Command::drop_changes},
                                         {"Stay on Settings", Command::back}};
    bool unsaved_ = false;
    int selected_[4] = {0, 0, 0, 0};
    MenuPad pad_ = menu_pad(default_pad_settings());
    std::array<int8_t, 256> axis_held_{};  // -1, 0 or 1: a stick held over starts one move, not one per event
};
