// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the front end's pages: keys, pad and mouse become moves.
#include "front_menu.h"

#include <cstdlib>

namespace {

int direction(int16_t value)
{
    return value > stick_threshold ? 1 : value < -stick_threshold ? -1 : 0;
}

int box_under(const std::vector<ItemBox>& boxes, int x, int y)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ItemBox& box = boxes[i];
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void FrontMenu::set_levels(std::vector<MenuItem> levels)
{
    levels.push_back({"Back", Command::back});
    level_items_ = std::move(levels);
    select(selected_[static_cast<int>(Page::levels)]);
}

void FrontMenu::set_settings(std::vector<MenuItem> settings)
{
    settings.push_back({"Back", Command::back});
    setting_items_ = std::move(settings);
}

const std::vector<MenuItem>& FrontMenu::items() const
{
    switch (page_) {
    case Page::levels: return level_items_;
    case Page::settings: return setting_items_;
    case Page::front: break;
    }
    return front_items_;
}

void FrontMenu::select(int index)
{
    const int count = static_cast<int>(items().size());
    int& selected = selected_[static_cast<int>(page_)];
    selected = index < 0 ? 0 : index >= count ? count - 1 : index;
}

void FrontMenu::open(Page page)
{
    page_ = page;
    select(selected());
}

Move FrontMenu::move_for(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_UP: return Move::up;
        case SDLK_DOWN: return Move::down;
        case SDLK_HOME: return Move::first;
        case SDLK_END: return Move::last;
        case SDLK_LEFT: return Move::left;
        case SDLK_RIGHT: return Move::right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return Move::choose;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE: return Move::back;
        default: return Move::none;
        }
    case SDL_JOYBUTTONDOWN:
        // A or Start chooses, B or Back goes back, as SDL numbers an Xbox-style pad on Linux.
        switch (event.jbutton.button) {
        case 0:
        case 7: return Move::choose;
        case 1:
        case 6: return Move::back;
        default: return Move::none;
        }
    case SDL_JOYHATMOTION:
        if (event.jhat.value & SDL_HAT_UP)
            return Move::up;
        if (event.jhat.value & SDL_HAT_DOWN)
            return Move::down;
        if (event.jhat.value & SDL_HAT_LEFT)
            return Move::left;
        if (event.jhat.value & SDL_HAT_RIGHT)
            return Move::right;
        return Move::none;
    case SDL_JOYAXISMOTION: {
        if (event.jaxis.axis > 1)
            return Move::none;
        int& held = event.jaxis.axis == 0 ? stick_x_ : stick_y_;
        const int now = direction(event.jaxis.value);
        const bool started = now != 0 && now != held;
        held = now;
        if (!started)
            return Move::none;
        if (event.jaxis.axis == 0)
            return now < 0 ? Move::left : Move::right;
        return now < 0 ? Move::up : Move::down;
    }
    default: return Move::none;
    }
}

Request FrontMenu::handle(const SDL_Event& event, const std::vector<ItemBox>& boxes)
{
    switch (event.type) {
    case SDL_QUIT: return {Command::quit};
    case SDL_MOUSEMOTION:
        if (const int under = box_under(boxes, event.motion.x, event.motion.y); under >= 0)
            select(under);
        return {};
    case SDL_MOUSEBUTTONDOWN: {
        const int button = event.button.button;
        if (button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN)
            return apply(button == SDL_BUTTON_WHEELUP ? Move::up : Move::down);
        if (button == SDL_BUTTON_RIGHT)
            return apply(Move::back);
        const int under = box_under(boxes, event.button.x, event.button.y);
        if (button != SDL_BUTTON_LEFT || under < 0)
            return {};
        select(under);
        return apply(Move::choose);
    }
    default: return apply(move_for(event));
    }
}

Request FrontMenu::apply(Move move)
{
    const int count = static_cast<int>(items().size());
    switch (move) {
    case Move::none: return {};
    case Move::up: select((selected() + count - 1) % count); return {};
    case Move::down: select((selected() + 1) % count); return {};
    case Move::first:
    case Move::last: select(move == Move::first ? 0 : count - 1); return {};
    case Move::back:
        if (page_ == Page::front)
            return {};  // Quit is an item of its own: a stray Escape loses nothing
        open(Page::front);
        return {};
    case Move::left:
    case Move::right:
    case Move::choose: break;
    }
    const MenuItem& item = items()[selected()];
    // Left and right change a setting in place; elsewhere they do nothing.
    const bool setting = item.command == Command::window_size || item.command == Command::full_screen;
    if (move != Move::choose && !setting)
        return {};
    if (!item.enabled)
        return {};
    switch (item.command) {
    case Command::levels: open(Page::levels); return {};
    case Command::settings:
        open(Page::settings);
        return {Command::settings};  // the front end reads the settings afresh
    case Command::back: open(Page::front); return {};
    case Command::window_size: return {Command::window_size, move == Move::left ? -1 : 1};
    default: return {item.command, item.level};
    }
}
