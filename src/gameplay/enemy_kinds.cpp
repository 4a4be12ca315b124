// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy kind table.
#include "gameplay/enemy_kinds.h"

#include <array>

#include "gameplay/enemy_moves.h"
#include "graphics/picture_set.h"

namespace {

// Keeps one constant row per enemy type, in type order, so that a lookup is a plain index;
// compile-time checks hold the table to that order.
constexpr std::array kinds{
    EnemyKind{beetle_type, "beetle", "beetles", '6', move_beetle},
    EnemyKind{frog_type, "frog", "frogs", '7', move_frog},
    EnemyKind{bat_type, "bat", "bats", '8', move_bat},
    EnemyKind{bird_type, "bird", "birds", '9', move_bird},
    EnemyKind{wisp_type, "wisp", "wisps", '0', move_wisp},
};

// Row i must hold type i + 1: the bat, type 3, sits at index 2.
constexpr bool numbered_from_one()
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].type != static_cast<int32_t>(i) + 1)
            return false;
    return true;
}

// The pictures are painted and loaded by count, so each row needs its run.
static_assert(kinds.size() == enemy_types, "each kind has its pictures, and each run of pictures a kind");
static_assert(numbered_from_one(), "a kind's row is found by its type");

}  // namespace

std::span<const EnemyKind> enemy_kinds()
{
    // The array has static storage, so the span never dangles.
    return kinds;
}

// Only the built-in table is checked at compile time; any other passed in must also run from type
// 1 without gaps.
const EnemyKind* enemy_kind(int64_t type, std::span<const EnemyKind> table)
{
    // Comes before the cast, where type 0 would become a huge unsigned index.
    if (type < 1 || type > static_cast<int64_t>(table.size()))
        return nullptr;
    return &table[static_cast<std::size_t>(type - 1)];
}
