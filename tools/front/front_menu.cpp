// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the front end's pages: keys, pad and mouse become moves.
#include "front_menu.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = PadInput::Kind;

// Keeps each way once, in the order first added, since jump and start may share a button and left
// and right usually share a hat or stick.
void add_way(std::vector<PadInput>& ways, const PadInput& way)
{
    if (std::find(ways.begin(), ways.end(), way) == ways.end())
        ways.push_back(way);
}

const std::vector<PadInput>& ways_of(const PadSettings& settings, PadAction action)
{
    return settings.inputs[static_cast<int>(action)];
}

// SDL 1.2's hat values, as pad.cfg spells them.
constexpr uint8_t hat_up = 1;
constexpr uint8_t hat_down = 4;

// The threshold itself still counts as centred: 16000 gives 0, 16001 gives 1 and -16001 gives -1.
int direction(int16_t value)
{
    return value > stick_threshold ? 1 : value < -stick_threshold ? -1 : 0;
}

// The right and bottom edges are outside, so a box at x 10 with width 100 takes 10 to 109 and
// touching boxes share no pixel. Where boxes overlap the first wins. The result is used as an item
// index, so the boxes must be in the order of items().
int box_under(const std::vector<ItemBox>& boxes, int x, int y)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ItemBox& box = boxes[i];
        if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h)
            return static_cast<int>(i);
    }
    return -1;
}

// A hat is tested by bit, so a diagonal matches two ways: up with right is 3, which holds both 1
// and 2, and the order in move_for decides. The axis direction comes from move_for, because the
// event's raw value says nothing about whether the stick was already held over.
bool matches(const PadInput& way, const SDL_Event& event, int axis_direction)
{
    switch (event.type) {
    case SDL_JOYBUTTONDOWN: return way.kind == Kind::button && way.index == event.jbutton.button;
    case SDL_JOYHATMOTION: return way.kind == Kind::hat && way.index == event.jhat.hat && (event.jhat.value & way.hat);
    case SDL_JOYAXISMOTION:
        return way.kind == Kind::axis && way.index == event.jaxis.axis && way.sign == axis_direction;
    default: return false;
    }
}

}  // namespace

MenuPad menu_pad(const PadSettings& settings)
{
    MenuPad pad;
    for (const PadAction action : {PadAction::jump, PadAction::start})
        for (const PadInput& way : ways_of(settings, action))
            add_way(pad.choose, way);
    pad.back = ways_of(settings, PadAction::back);
    pad.left = ways_of(settings, PadAction::left);
    pad.right = ways_of(settings, PadAction::right);
    // Up and down are derived from the walk ways. With left and right both on axis 0, each pass
    // proposes axis 1 with -1 for up and 1 for down, and add_way drops the second pair. Axis 255
    // is left out because the next number does not fit the byte and would wrap to 0.
    for (const std::vector<PadInput>* walk : {&pad.left, &pad.right}) {
        for (const PadInput& way : *walk) {
            if (way.kind == Kind::hat) {
                add_way(pad.up, {Kind::hat, way.index, 1, hat_up});
                add_way(pad.down, {Kind::hat, way.index, 1, hat_down});
            } else if (way.kind == Kind::axis && way.index < 255) {
                add_way(pad.up, {Kind::axis, static_cast<uint8_t>(way.index + 1), -1});
                add_way(pad.down, {Kind::axis, static_cast<uint8_t>(way.index + 1), 1});
            }
        }
    }
    return pad;
}

void FrontMenu::set_pad(MenuPad pad)
{
    pad_ = std::move(pad);
    // What was held under the old ways is forgotten, so a stick still over starts a move again
    // with its next event.
    axis_held_ = {};
}

void FrontMenu::offer_play(bool offered)
{
    for (MenuItem& item : front_items_)
        if (item.command == Command::play)
            item.enabled = offered;
}

void FrontMenu::set_levels(std::vector<MenuItem> levels)
{
    // The added item also keeps the page from being empty, which the wrapping in apply depends on,
    // as it divides by the number of items.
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
    case Page::unsaved: return unsaved_items_;
    case Page::front: break;
    }
    return front_items_;
}

void FrontMenu::select(int index)
{
    // Clamps to the page now open, which must have at least one item: of five items, -2 selects 0
    // and 7 selects 4.
    const int count = static_cast<int>(items().size());
    int& selected = selected_[static_cast<int>(page_)];
    selected = index < 0 ? 0 : index >= count ? count - 1 : index;
}

void FrontMenu::open(Page page)
{
    // The page is set first because selected() and select() both work on the current one. Each
    // page remembers its own selection, which is clamped again here in case its list has become
    // shorter; the question about unsaved changes starts at its first answer instead.
    page_ = page;
    if (page == Page::unsaved)
        selected_[static_cast<int>(page)] = 0;
    select(selected());
}

// Back from Settings with changes asks first; back from that question
// stays on Settings.
void FrontMenu::leave_page()
{
    if (page_ == Page::settings && unsaved_)
        open(Page::unsaved);
    else
        open(page_ == Page::unsaved ? Page::settings : Page::front);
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
    case SDL_JOYHATMOTION:
    case SDL_JOYAXISMOTION: break;
    default: return Move::none;
    }
    // A stick sends many events on its way, and only a change to a new direction makes a move:
    // 5000, 17000, 20000, 3000, 18000 gives none, a move, none, none, a move. Swinging straight
    // from one side to the other counts as well. The direction is stored before the early return
    // so that coming back to the centre is remembered.
    int axis_direction = 0;
    if (event.type == SDL_JOYAXISMOTION) {
        int8_t& held = axis_held_[event.jaxis.axis];
        const int now = direction(event.jaxis.value);
        const bool started = now != 0 && now != held;
        held = static_cast<int8_t>(now);
        if (!started)
            return Move::none;
        axis_direction = now;
    }
    // Choosing first: a way bound to jump and to a walk way chooses.
    const std::pair<const std::vector<PadInput>*, Move> moves[] = {
        {&pad_.choose, Move::choose}, {&pad_.back, Move::back}, {&pad_.up, Move::up},
        {&pad_.down, Move::down},     {&pad_.left, Move::left}, {&pad_.right, Move::right}};
    // The first match in the table's order wins, so a hat pushed up and right on the default kind
    // of d-pad layout moves up, not right.
    for (const auto& [ways, move] : moves)
        for (const PadInput& way : *ways)
            if (matches(way, event, axis_direction))
                return move;
    return Move::none;
}

Request FrontMenu::handle(const SDL_Event& event, const std::vector<ItemBox>& boxes)
{
    switch (event.type) {
    case SDL_QUIT: return {Command::quit};
    case SDL_MOUSEMOTION:
        // Pointing selects without choosing, and off the boxes the selection stays where it was.
        if (const int under = box_under(boxes, event.motion.x, event.motion.y); under >= 0)
            select(under);
        return {};
    case SDL_MOUSEBUTTONDOWN: {
        const int button = event.button.button;
        // SDL 1.2 reports the wheel as button presses, so it is sorted out before the clicks; it
        // moves the selection wherever the pointer is.
        if (button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN)
            return apply(button == SDL_BUTTON_WHEELUP ? Move::up : Move::down);
        if (button == SDL_BUTTON_RIGHT)
            return apply(Move::back);
        const int under = box_under(boxes, event.button.x, event.button.y);
        if (button != SDL_BUTTON_LEFT || under < 0)
            return {};
        // apply works on the selected item, so the one under the pointer must be selected before
        // it is chosen.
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
    // Adding count before taking 1 away keeps the remainder from going negative: with six items,
    // up from 0 gives 5, and down from 5 gives 0.
    case Move::up: select((selected() + count - 1) % count); return {};
    case Move::down: select((selected() + 1) % count); return {};
    case Move::first:
    case Move::last: select(move == Move::first ? 0 : count - 1); return {};
    case Move::back:
        if (page_ == Page::front)
            return {};  // Quit is an item of its own: a stray Escape loses nothing
        leave_page();
        return {};
    case Move::left:
    case Move::right:
    case Move::choose: break;
    }
    const MenuItem& item = items()[selected()];
    // Left and right change a setting in place; elsewhere they do nothing.
    const bool stepped = item.command == Command::window_size || item.command == Command::effects_volume
                         || item.command == Command::music_volume;
    if (move != Move::choose && !stepped)
        return {};
    if (!item.enabled)
        return {};
    switch (item.command) {
    case Command::levels: open(Page::levels); return {};
    case Command::settings:
        open(Page::settings);
        return {Command::settings};  // the front end reads the settings afresh
    // Both the Back items and "Stay on Settings" carry this command; leave_page tells them apart
    // by the page.
    case Command::back: leave_page(); return {};
    case Command::drop_changes:
        // The flag is cleared and the front page opened directly, since leave_page would go from
        // this question back to Settings.
        unsaved_ = false;
        open(Page::front);
        return {};
    default:
        // Choosing a setting steps it forward like right does; only left gives -1.
        if (stepped)
            return {item.command, move == Move::left ? -1 : 1};
        return {item.command, item.level};
    }
}
