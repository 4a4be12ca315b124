// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's window: where each page puts its items (for drawing and
// for the mouse alike) and how it draws them, in our lettering over the
// game's own pictures.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "front_levels.h"
#include "front_menu.h"

struct FrontView {
    const FrontMenu& menu;
    const std::vector<ListedLevel>& levels;
    std::vector<std::string> controls;  // "walk right: right", one an action
    std::string status;                 // the last thing done or gone wrong
};

// One box per item of the page shown; an item scrolled out of view gets an empty box.
std::vector<ItemBox> item_boxes(const FrontMenu& menu, int width, int height);

void draw_front(SDL_Surface* window, const FrontView& view);
