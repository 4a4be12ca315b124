// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy kinds, one row each: the game moves an enemy by its row, and the
// editor's palette and help, the level tool's check and the docs' test read
// the same rows. A new kind is a row here, its movement routine and its pictures.
#pragma once

#include <cstdint>
#include <span>

struct Enemy;

// The enemy types a level names in an enemy's type field.
inline constexpr int32_t beetle_type = 1;
inline constexpr int32_t frog_type = 2;
inline constexpr int32_t bat_type = 3;
inline constexpr int32_t bird_type = 4;
inline constexpr int32_t wisp_type = 5;

struct EnemyKind {
    int32_t type;          // its number in a level; its pictures are enemyTYPE-1..4.bmp
    const char* name;      // as players call one of them
    const char* plural;    // as the docs list them
    char palette_key;      // the editor's key that picks it for placing
    void (*move)(Enemy&);  // called once an update, tick or not
};

// Every kind, by type from 1 up without a gap.
std::span<const EnemyKind> enemy_kinds();

// The row of a type; null for 0 (empty) and for a number no row has.
const EnemyKind* enemy_kind(int64_t type, std::span<const EnemyKind> kinds = enemy_kinds());
