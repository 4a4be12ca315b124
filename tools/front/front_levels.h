// SPDX-License-Identifier: GPL-3.0-or-later
// The levels the front end offers: the pack installed beside the default
// game folder and the player's own levels/ folder, each named from its
// text's header, checked as `ledgeshot-level check` checks a level file,
// and drawn small by the level tool's render.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/run_goal.h"
#include "level_text.h"

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct ListedLevel {
    std::filesystem::path file;  // a level file (.map), or a text (.txt) with none beside it
    std::string name;            // the header's, else the file's name
    std::string about;           // the header's line, empty without one
    std::string problem;         // why it cannot be played; empty when it can
    std::string scenery;         // the header's scenery name, empty without one
    std::optional<RunGoal> goal; // where a run of it is won; none without a flag or goal line
    Picture thumbnail;           // null for a level that cannot be read
};

// Thumbnails fit this box, keeping the level's shape.
inline constexpr int thumbnail_width = 280;
inline constexpr int thumbnail_height = 48;

// The pack's folder beside the default game folder (share/ledgeshot-levels
// once installed, BUILD/levels in the build tree); empty when there is none.
std::filesystem::path pack_folder(const std::filesystem::path& defaults);

// The header of a level's text, as the level text code reads it; empty
// without one.
LevelHeader level_header_of(const std::filesystem::path& text);

// Loads the level into the level tables and says why the game must not
// play it, empty when it may: the file cannot be read, is not a level file,
// or holds values the game will not use as written. A .txt is read as the
// level tool builds it. What is left in the tables is the checked level.
std::string load_checked_level(const std::filesystem::path& file);

// Every level of each folder in turn, by file name; thumbnails need the
// game's pictures loaded, and none are drawn without them.
std::vector<ListedLevel> list_levels(const std::vector<std::filesystem::path>& folders, bool thumbnails);
