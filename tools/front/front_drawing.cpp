// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the front end's pages.
#include "front_drawing.h"

#include <algorithm>

#include "canvas.h"
#include "graphics/draw.h"
#include "graphics/images.h"

namespace {

constexpr Colour shade{16, 20, 48};
constexpr Colour title_ink{255, 214, 74};
constexpr Colour item_ink{240, 240, 250};
constexpr Colour chosen_ink{255, 214, 74};
constexpr Colour greyed_ink{130, 136, 170};
constexpr Colour problem_ink{255, 120, 110};
constexpr Colour note_ink{190, 196, 220};

constexpr int margin = 20;
constexpr int title_scale = 4;
constexpr int text_scale = 2;
constexpr int small_scale = 1;

constexpr int front_item_y = 96;
constexpr int front_item_w = 200;
constexpr int front_item_h = 30;

constexpr int list_top = 64;
constexpr int level_row_h = thumbnail_height + 16;
constexpr int setting_row_h = 34;

int first_shown(const FrontMenu& menu, int rows)
{
    return std::max(0, menu.selected() - rows + 1);
}

void draw_title(SDL_Surface* window, const char* title)
{
    draw_text(window, title, margin, margin, title_ink, title_scale);
}

// Two lines of small text at most, broken between words.
void draw_wrapped(SDL_Surface* window, const std::string& text, int x, int y, int width, Colour ink)
{
    const std::vector<std::string> lines = wrapped(text, letters_across(width, small_scale));
    for (size_t line = 0; line < std::min<size_t>(lines.size(), 2); ++line)
        draw_text(window, lines[line], x, y + static_cast<int>(line) * (text_height(small_scale) + 3), ink,
                  small_scale);
}

void draw_items(SDL_Surface* window, const FrontView& view, const std::vector<ItemBox>& boxes)
{
    const std::vector<MenuItem>& items = view.menu.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemBox& box = boxes[i];
        if (box.w == 0)
            continue;
        const bool chosen = static_cast<int>(i) == view.menu.selected();
        fill_box(window, box.x, box.y, box.w, box.h, shade);
        if (chosen)
            outline_box(window, box.x, box.y, box.w, box.h, chosen_ink, 2);
        const Colour ink = !items[i].enabled ? greyed_ink : chosen ? chosen_ink : item_ink;
        int text_x = box.x + 8;
        const ListedLevel* level = items[i].level >= 0 ? &view.levels[items[i].level] : nullptr;
        if (level != nullptr) {
            if (level->thumbnail)
                draw_image(window, box.x + 8, box.y + (box.h - level->thumbnail->h) / 2, level->thumbnail.get());
            text_x += thumbnail_width + 12;
            draw_text(window, items[i].label, text_x, box.y + 8, ink, text_scale);
            const bool broken = !level->problem.empty();
            draw_wrapped(window, broken ? level->problem : level->about, text_x, box.y + 12 + text_height(text_scale),
                         box.x + box.w - 8 - text_x, broken ? problem_ink : note_ink);
        } else {
            draw_text(window, items[i].label, text_x, box.y + (box.h - text_height(text_scale)) / 2, ink, text_scale);
        }
    }
}

}  // namespace

std::vector<ItemBox> item_boxes(const FrontMenu& menu, int width, int height)
{
    const int count = static_cast<int>(menu.items().size());
    std::vector<ItemBox> boxes(count, ItemBox{0, 0, 0, 0});
    switch (menu.page()) {
    case Page::front:
        for (int i = 0; i < count; ++i)
            boxes[i] = {margin, front_item_y + i * (front_item_h + 6), front_item_w, front_item_h};
        break;
    case Page::levels:
    case Page::settings: {
        const int row_h = menu.page() == Page::levels ? level_row_h : setting_row_h;
        const int rows = std::max(1, (height - list_top - 3 * margin) / (row_h + 4));
        const int first = first_shown(menu, rows);
        for (int i = first; i < count && i < first + rows; ++i)
            boxes[i] = {margin, list_top + (i - first) * (row_h + 4), width - 2 * margin, row_h};
        break;
    }
    }
    return boxes;
}

void draw_front(SDL_Surface* window, const FrontView& view)
{
    fill_box(window, 0, 0, window->w, window->h, shade);
    if (background_image != nullptr)
        for (int x = 0; x < window->w; x += background_image->w)
            draw_image(window, x, 0, background_image);
    const std::vector<ItemBox> boxes = item_boxes(view.menu, window->w, window->h);
    switch (view.menu.page()) {
    case Page::front: {
        draw_title(window, "Ledgeshot");
        draw_items(window, view, boxes);
        // The player's own keys, as the key helper names them.
        const int x = margin + front_item_w + 40;
        fill_box(window, x - 10, front_item_y, window->w - x - margin + 10,
                 static_cast<int>(view.controls.size() + 1) * 22 + 16, shade);
        draw_text(window, "Controls", x, front_item_y + 8, title_ink, text_scale);
        for (size_t i = 0; i < view.controls.size(); ++i)
            draw_text(window, view.controls[i], x, front_item_y + 30 + static_cast<int>(i) * 22, item_ink, text_scale);
        break;
    }
    case Page::levels:
        draw_title(window, "Levels");
        draw_items(window, view, boxes);
        break;
    case Page::settings:
        draw_title(window, "Settings");
        draw_items(window, view, boxes);
        draw_text(window, "Left and right change a setting; Save writes them to your game folder", margin,
                  window->h - 2 * margin - text_height(small_scale) - 6, note_ink, small_scale);
        break;
    }
    if (!view.status.empty()) {
        fill_box(window, 0, window->h - margin - 6, window->w, margin + 6, shade);
        draw_text(window, view.status, margin, window->h - margin, note_ink, small_scale);
    }
}
