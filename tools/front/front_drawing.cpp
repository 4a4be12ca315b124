// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the front end's pages.
#include "front_drawing.h"

#include <algorithm>

#include "canvas.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "menu_look.h"

namespace {

// Lays out and draws the front end's four pages. item_boxes turns the menu's page, its selection
// and the window's size into one rectangle per item, and draw_front paints from those same
// rectangles, with empty ones standing for items scrolled out of view. Each page is painted back
// to front: backdrop, title, panel, boxes, lettering, and the status line over everything. No
// scroll position is stored; it is worked out from the selected item each time.
constexpr int logo_scale = 6;  // the front page's "LEDGESHOT"

constexpr int front_item_y = 96;
constexpr int front_item_w = 200;
constexpr int front_item_h = 30;
constexpr int front_item_step = front_item_h + 6;
constexpr int controls_gap = 40;  // between the item column and the controls

constexpr int list_top = 64;
constexpr int level_row_h = thumbnail_height + 16;
constexpr int setting_row_h = 34;
constexpr int row_gap = 4;
constexpr int small_line_h = 10;  // a line of small lettering, its descenders clear of the next

constexpr int unsaved_item_w = 300;

// Scrolls just far enough to make the selected item the last row. With 5 rows, items 0 to 4 give
// 0, and item 7 gives 3, showing 3 to 7.
int first_shown(const FrontMenu& menu, int rows)
{
    return std::max(0, menu.selected() - rows + 1);
}

// Small text broken between words in as many lines as fit; a last line that
// cannot hold the rest ends in "...".
void draw_wrapped(SDL_Surface* window, const std::string& text, int x, int y, int width, int lines_room, Colour ink)
{
    const std::size_t across = letters_across(width, menu_small_scale);
    std::vector<std::string> lines = wrapped(text, across);
    constexpr std::string_view more = "...";
    if (static_cast<int>(lines.size()) > lines_room && lines_room > 0) {
        lines.resize(lines_room);
        std::string& last = lines.back();
        // Leaves room for the dots: with 40 letters across, a full last line is cut to 37 and ends
        // at 40 again. A shorter line keeps all its letters, and a width of three or less leaves
        // the dots alone.
        last.resize(std::min(last.size(), across > more.size() ? across - more.size() : 0));
        last += more;
    }
    for (size_t line = 0; line < lines.size(); ++line)
        draw_text(window, lines[line], x, y + static_cast<int>(line) * small_line_h, ink, menu_small_scale);
}

// The text starts further right only when there is a thumbnail. Under the name goes the level's
// problem if it has one, in its own ink, else its description, in as many whole small lines as the
// box has left.
void draw_level_row(SDL_Surface* window, const ItemBox& box, const ListedLevel& level, const std::string& name,
                    Colour ink)
{
    int text_x = box.x + 8;
    if (level.thumbnail) {
        draw_image(window, box.x + 8, box.y + (box.h - level.thumbnail->h) / 2, level.thumbnail.get());
        text_x += thumbnail_width + 12;
    }
    draw_text(window, name, text_x, box.y + 8, ink, menu_text_scale);
    const bool broken = !level.problem.empty();
    const int notes_y = box.y + 12 + text_height(menu_text_scale);
    draw_wrapped(window, broken ? level.problem : level.about, text_x, notes_y, box.x + box.w - 8 - text_x,
                 (box.y + box.h - notes_y) / small_line_h, broken ? menu_problem_ink : menu_note_ink);
}

// The boxes shown, on one panel, and a sign at the list's ends where more lies beyond.
void draw_items(SDL_Surface* window, const FrontView& view, const std::vector<ItemBox>& boxes)
{
    const std::vector<MenuItem>& items = view.menu.items();
    // Starts as an inside-out span, which the first visible box turns the right way round. If no
    // box is visible, bottom stays at or above top.
    int top = window->h, bottom = 0, right = 0;
    for (const ItemBox& box : boxes)
        if (box.w > 0) {
            top = std::min(top, box.y);
            bottom = std::max(bottom, box.y + box.h);
            right = std::max(right, box.x + box.w);
        }
    // Also covers a page without items, for which front() and back() further down would be
    // undefined.
    if (bottom <= top)
        return;
    if (view.menu.page() != Page::front)  // the front page's panel holds the controls as well
        draw_menu_panel(window, top, bottom - top);
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemBox& box = boxes[i];
        if (box.w == 0)
            continue;
        const bool chosen = static_cast<int>(i) == view.menu.selected();
        draw_menu_box(window, box.x, box.y, box.w, box.h, chosen);
        // Greyed wins over chosen, so a selected item that is not enabled still has greyed
        // lettering; only its box shows the selection.
        const Colour ink = !items[i].enabled ? menu_greyed_ink : chosen ? menu_chosen_ink : menu_item_ink;
        if (items[i].level >= 0)
            draw_level_row(window, box, view.levels[items[i].level], items[i].label, ink);
        else
            draw_text(window, items[i].label, box.x + 8, box.y + (box.h - text_height(menu_text_scale)) / 2, ink,
                      menu_text_scale);
    }
    // Visible boxes are one unbroken run, so an empty first box means items above and an empty
    // last box means items below.
    if (boxes.front().w == 0)
        draw_more_sign(window, right, top - menu_panel_pad - 12, false);
    if (boxes.back().w == 0)
        draw_more_sign(window, right, bottom + menu_panel_pad + 3, true);
}

// The panel is as tall as the taller column. Six items take 6 * 36 - 6 = 210, without the gap
// after the last; nine controls and their heading take 10 * 22 + 16 = 236, so 236 is used.
void draw_controls(SDL_Surface* window, const FrontView& view, int rows)
{
    const int x = menu_margin + front_item_w + controls_gap;
    const int w = window->w - x - menu_margin;
    // One panel under the items and the controls.
    const int h = std::max(rows * front_item_step - 6, static_cast<int>(view.controls.size() + 1) * 22 + 16);
    draw_menu_panel(window, front_item_y, h);
    // Begins 10 left of the lettering and is 10 wider, which keeps its right edge at the window's
    // margin.
    fill_box(window, x - 10, front_item_y, w + 10, static_cast<int>(view.controls.size() + 1) * 22 + 16, menu_box_ink);
    draw_text(window, "Controls", x, front_item_y + 8, menu_title_ink, menu_text_scale);
    for (size_t i = 0; i < view.controls.size(); ++i)
        draw_text(window, view.controls[i], x, front_item_y + 30 + static_cast<int>(i) * 22, menu_item_ink,
                  menu_text_scale);
}

}  // namespace

// Box i belongs to item i, so callers can index both alike. Boxes start out empty, and the two
// list pages fill in only the rows that fit; the other two pages place every item, whatever the
// window's size.
std::vector<ItemBox> item_boxes(const FrontMenu& menu, int width, int height)
{
    const int count = static_cast<int>(menu.items().size());
    std::vector<ItemBox> boxes(count, ItemBox{0, 0, 0, 0});
    switch (menu.page()) {
    case Page::front:
        for (int i = 0; i < count; ++i)
            boxes[i] = {menu_margin, front_item_y + i * front_item_step, front_item_w, front_item_h};
        break;
    case Page::unsaved:
        for (int i = 0; i < count; ++i)
            boxes[i] = {menu_margin, front_item_y + i * front_item_step, unsaved_item_w, front_item_h};
        break;
    case Page::levels:
    case Page::settings: {
        const int row_h = menu.page() == Page::levels ? level_row_h : setting_row_h;
        // Whole rows only: a room of 380 holds 10 settings rows of 34 + 4. At least one row is
        // kept, so the selected item has a box even in a very low window.
        const int rows = std::max(1, (height - list_top - 3 * menu_margin) / (row_h + row_gap));
        const int first = first_shown(menu, rows);
        for (int i = first; i < count && i < first + rows; ++i)
            boxes[i] = {menu_margin, list_top + (i - first) * (row_h + row_gap), width - 2 * menu_margin, row_h};
        break;
    }
    }
    return boxes;
}

void draw_front(SDL_Surface* window, const FrontView& view)
{
    draw_menu_backdrop(window, background_image);
    const std::vector<ItemBox> boxes = item_boxes(view.menu, window->w, window->h);
    switch (view.menu.page()) {
    case Page::front:
        draw_menu_title(window, "LEDGESHOT", logo_scale);
        // Has to come before draw_items: its panel lies under both columns and would cover the
        // items if drawn after them.
        draw_controls(window, view, static_cast<int>(boxes.size()));
        draw_items(window, view, boxes);
        break;
    case Page::levels:
        draw_menu_title(window, "Levels");
        draw_items(window, view, boxes);
        break;
    case Page::settings: {
        draw_menu_title(window, "Settings");
        draw_items(window, view, boxes);
        const int hint_y = window->h - 2 * menu_margin - text_height(menu_small_scale) - 6;
        draw_menu_panel(window, hint_y, text_height(menu_small_scale) + glyph_descent);
        draw_text(window, "Left and right change a setting; Save writes them to your game folder", menu_margin, hint_y,
                  menu_note_ink, menu_small_scale);
        break;
    }
    case Page::unsaved:
        draw_menu_title(window, "Settings");
        draw_text(window, "Your changes are not saved yet.", menu_margin, front_item_y - 24, menu_item_ink,
                  menu_text_scale);
        draw_items(window, view, boxes);
        break;
    }
    // Drawn last, on a strip of its own across the full width, so it stays readable over whatever
    // the page put there.
    if (!view.status.empty()) {
        fill_box(window, 0, window->h - menu_margin - 6, window->w, menu_margin + 6, menu_panel_ink);
        draw_text(window, view.status, menu_margin, window->h - menu_margin, menu_note_ink, menu_small_scale);
    }
}
