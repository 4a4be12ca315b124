// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture the game loads, named and counted from the picture set, so
// a test that writes or checks them all follows a new run of pictures.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct PictureEntry {
    std::string file;     // under images/, without ".bmp"
    SDL_Surface** image;  // the table entry it fills
    bool required;        // the game cannot go on without it
};

// In loading order: the title, game-over and digit pictures, the player's,
// bullets', masks', platforms', enemies' and particles', then the background.
std::vector<PictureEntry> picture_entries();
