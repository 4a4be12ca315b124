// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor knows about the things of a level: their pictures, where
// they lie, which are under a point, and what the palette places.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/enemy_kinds.h"
#include "level_document.h"

struct SDL_Surface;

// The picture the game draws for the thing; null when its numbers name none.
SDL_Surface* picture_of(Thing thing);

// The things whose picture covers the world point, the one drawn on top
// first (the game's order: platform and enemy of each slot in turn, then
// masks; the slots it never draws come last).
std::vector<Thing> things_at(int32_t x, int32_t y);

// One line: the thing's kind, slot and fields, for the status line.
std::string describe(Thing thing);

// What a click places: a kind and its image (platform, mask) or type (enemy),
// the key that picks it (none for the masks: M steps through them) and its name.
struct PaletteEntry {
    Kind kind;
    int32_t image_or_type;
    char key;
    std::string name;
};

// The platform pictures on keys 1 up, the enemy kinds on their rows' keys, the masks.
std::vector<PaletteEntry> palette_of(std::span<const EnemyKind> kinds);
const std::vector<PaletteEntry>& palette();
// The palette entry a key picks, none when it picks nothing.
std::optional<std::size_t> palette_index_of_key(const std::vector<PaletteEntry>& entries, char key);
SDL_Surface* palette_picture(const PaletteEntry& entry);
std::string palette_name(const PaletteEntry& entry);

// The players' names of the enemy kinds, "enemy type N" for another number.
std::string enemy_kind_name(int32_t type);
