// SPDX-License-Identifier: GPL-3.0-or-later
// The tally page: its lines, its items and its own small loop.
#include "front_tally.h"

#include <cstdio>

#include "canvas.h"
#include "graphics/images.h"
#include "menu_look.h"

namespace {

// Turns a finished run into text lines and menu items, draws both, and waits for a choice.
// run_tally_page builds the items once, then redraws the whole page before each event it waits
// for, so a changed selection shows on the next pass. Drawing and mouse hits both take their
// rectangles from tally_boxes with the window's current size, so what is clicked is what is drawn.
// Items and boxes share one order: index i means the same entry in both, and selected is such an
// index.
constexpr Colour best_ink{120, 230, 140};

constexpr int line_top = 120;
constexpr int line_h = 30;
constexpr int item_w = 200;
constexpr int item_h = 30;
constexpr int frames_per_second = 30;

// draw_tally picks the lines to highlight by their ending, so "new best" must stay the last text
// added here, in these words.
std::string line(const std::string& what, const std::string& value, const std::optional<std::string>& best,
                 bool new_best)
{
    std::string text = what + " " + value;
    if (best)
        text += "   best " + *best;
    if (new_best)
        text += "   new best";
    return text;
}

}  // namespace

std::string tally_time(int32_t frames)
{
    char text[32];
    // Dividing as double keeps the tenths: 342 frames / 30 gives "11.4 s".
    std::snprintf(text, sizeof text, "%.1f s", frames / static_cast<double>(frames_per_second));
    return text;
}

std::vector<TallyItem> tally_items(const Tally& tally)
{
    // Death and leaving are treated alike: no next level is offered, even when has_next is set.
    // Both paths return at least two items, which the page's modulo and items[selected] rely on.
    if (tally.run.outcome != RunOutcome::reached)
        return {{"Try again", TallyChoice::again}, {"Menu", TallyChoice::menu}};
    std::vector<TallyItem> items;
    if (tally.has_next)
        items.push_back({"Next level", TallyChoice::next});
    items.push_back({"Again", TallyChoice::again});
    items.push_back({"Menu", TallyChoice::menu});
    return items;
}

std::vector<std::string> tally_lines(const Tally& tally)
{
    const RunTally& run = tally.run;
    // Without a win no line is marked as new, whatever news holds.
    const bool won = run.outcome == RunOutcome::reached;
    // Calls value only when there are bests; otherwise the empty optional makes line leave the
    // "best" part out.
    const auto best = [&](auto value) -> std::optional<std::string> {
        return tally.best ? std::optional<std::string>(value(*tally.best)) : std::nullopt;
    };
    // A first win marks time, score and hits together; a later one marks just those it beat.
    std::vector<std::string> lines{
        line("Time", tally_time(run.frames), best([](const LevelBest& b) { return tally_time(b.frames); }),
             won && (tally.news.first || tally.news.frames)),
        line("Score", std::to_string(run.score), best([](const LevelBest& b) { return std::to_string(b.score); }),
             won && (tally.news.first || tally.news.score)),
        line("Hits", std::to_string(run.hits), best([](const LevelBest& b) { return std::to_string(b.hits); }),
             won && (tally.news.first || tally.news.hits)),
        "Enemies " + std::to_string(run.destroyed) + " of " + std::to_string(tally.enemies),
    };
    return lines;
}

std::vector<ItemBox> tally_boxes(int count, int width, int height)
{
    std::vector<ItemBox> boxes;
    // Measured up from the bottom: each item takes item_h + 6 = 36 pixels, so three items start
    // 108 pixels above the point two margins over the window's bottom edge.
    const int top = height - menu_margin - count * (item_h + 6) - menu_margin;
    for (int i = 0; i < count; ++i)
        boxes.push_back({(width - item_w) / 2, top + i * (item_h + 6), item_w, item_h});
    return boxes;
}

void draw_tally(SDL_Surface* window, const Tally& tally, const std::vector<TallyItem>& items, int selected)
{
    draw_menu_backdrop(window, background_image);
    const std::string title = tally.run.outcome == RunOutcome::reached ? "Level clear"
                              : tally.run.outcome == RunOutcome::died  ? "Out of health"
                                                                       : "Left the level";
    draw_menu_title(window, title);
    draw_text(window, tally.level, menu_margin, menu_margin + text_height(menu_title_scale) + 12, menu_item_ink,
              menu_text_scale);
    const std::vector<std::string> lines = tally_lines(tally);
    fill_box(window, menu_margin - 10, line_top - 10, window->w - 2 * menu_margin + 20,
             static_cast<int>(lines.size()) * line_h + 12, menu_panel_ink);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool news = lines[i].ends_with("new best");
        draw_text(window, lines[i], menu_margin, line_top + static_cast<int>(i) * line_h,
                  news ? best_ink : menu_item_ink, menu_text_scale);
    }
    const std::vector<ItemBox> boxes = tally_boxes(static_cast<int>(items.size()), window->w, window->h);
    // front and back need at least one box, so an empty list draws no panel.
    if (!boxes.empty())
        draw_menu_panel(window, boxes.front().y, boxes.back().y + boxes.back().h - boxes.front().y);
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemBox& box = boxes[i];
        const bool chosen = static_cast<int>(i) == selected;
        draw_menu_box(window, box.x, box.y, box.w, box.h, chosen);
        draw_text(window, items[i].label, box.x + 8, box.y + (box.h - text_height(menu_text_scale)) / 2,
                  chosen ? menu_chosen_ink : menu_item_ink, menu_text_scale);
    }
}

TallyChoice run_tally_page(SDL_Surface* window, const Tally& tally)
{
    const std::vector<TallyItem> items = tally_items(tally);
    const int count = static_cast<int>(items.size());
    int selected = 0;
    while (true) {
        draw_tally(window, tally, items, selected);
        SDL_Flip(window);
        SDL_Event event;
        // SDL_WaitEvent returns 0 on an error; leaving for the menu keeps the loop from spinning
        // on it.
        if (SDL_WaitEvent(&event) == 0)
            return TallyChoice::menu;
        const std::vector<ItemBox> boxes = tally_boxes(count, window->w, window->h);
        // Index of the box under the point, or -1 outside them and in the gaps between; right and
        // bottom edges do not count as inside.
        const auto under = [&](int x, int y) {
            for (int i = 0; i < count; ++i)
                if (x >= boxes[i].x && x < boxes[i].x + boxes[i].w && y >= boxes[i].y && y < boxes[i].y + boxes[i].h)
                    return i;
            return -1;
        };
        switch (event.type) {
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
            // Adding count first keeps the index from going negative: with three items, up from 0
            // gives (0 + 3 - 1) % 3 = 2, the last one.
            case SDLK_UP: selected = (selected + count - 1) % count; break;
            case SDLK_DOWN: selected = (selected + 1) % count; break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
            case SDLK_SPACE: return items[selected].choice;
            case SDLK_ESCAPE: return TallyChoice::menu;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            // Off the boxes the earlier selection stays, so the keys can go on from there.
            if (const int i = under(event.motion.x, event.motion.y); i >= 0)
                selected = i;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (const int i = under(event.button.x, event.button.y); event.button.button == SDL_BUTTON_LEFT && i >= 0)
                return items[i].choice;
            break;
        case SDL_JOYHATMOTION:
            // The hat value is a set of bits, so a diagonal push moves too, while the return to
            // centre matches neither branch.
            if (event.jhat.value & SDL_HAT_UP)
                selected = (selected + count - 1) % count;
            else if (event.jhat.value & SDL_HAT_DOWN)
                selected = (selected + 1) % count;
            break;
        case SDL_JOYBUTTONDOWN: return items[selected].choice;
        case SDL_QUIT: return TallyChoice::menu;
        default: break;
        }
    }
}
