// SPDX-License-Identifier: GPL-3.0-or-later
// The page after a run with a goal: how it went (time, score, hits,
// enemies), the level's bests with what this run beat, and where to go on:
// Next level, Again or Menu after a win, Try again first after a death.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "front_menu.h"
#include "front_progress.h"

enum class TallyChoice { next, again, menu };

struct Tally {
    std::string level;  // the level's name
    RunTally run;
    std::optional<LevelBest> best;  // the bests with this run counted; none before a first win
    NewBests news;
    int32_t enemies = 0;    // in the level at its start
    bool has_next = false;  // a level follows in the pack
};

struct TallyItem {
    std::string label;
    TallyChoice choice;
};

// The page's items, the first one chosen when it opens.
std::vector<TallyItem> tally_items(const Tally& tally);

// The lines of the tally, top to bottom ("Time 11.4 s   best 11.4 s   new best").
std::vector<std::string> tally_lines(const Tally& tally);

// Frames as seconds of play: "11.4 s".
std::string tally_time(int32_t frames);

std::vector<ItemBox> tally_boxes(int count, int width, int height);

void draw_tally(SDL_Surface* window, const Tally& tally, const std::vector<TallyItem>& items, int selected);

// Shows the page until an item is chosen: arrows or the pad's d-pad move,
// Enter, Space, a click or a pad button choose, Escape is Menu.
TallyChoice run_tally_page(SDL_Surface* window, const Tally& tally);
