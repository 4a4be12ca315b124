// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the three records a level stores, in their order in the level
// file and by their names in its text form. The level text's reader and writer
// and the editor's document read them; nobody numbers a field by hand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/world.h"

template <typename Record>
struct RecordField {
    const char* name;
    int32_t Record::*member;
};

inline constexpr std::array platform_fields{
    RecordField<Platform>{"x", &Platform::x},
    RecordField<Platform>{"y", &Platform::y},
    RecordField<Platform>{"image", &Platform::image},
};

inline constexpr std::array mask_fields{
    RecordField<Mask>{"x", &Mask::x},
    RecordField<Mask>{"y", &Mask::y},
    RecordField<Mask>{"image", &Mask::image},
};

inline constexpr std::array enemy_fields{
    RecordField<Enemy>{"x", &Enemy::x},
    RecordField<Enemy>{"y", &Enemy::y},
    RecordField<Enemy>{"facing", &Enemy::facing},
    RecordField<Enemy>{"type", &Enemy::type},
    RecordField<Enemy>{"anim", &Enemy::anim},
    RecordField<Enemy>{"reserved1", &Enemy::reserved1},
    RecordField<Enemy>{"hit_points", &Enemy::hit_points},
    RecordField<Enemy>{"offset", &Enemy::offset},
    RecordField<Enemy>{"started", &Enemy::started},
    RecordField<Enemy>{"range", &Enemy::range},
    RecordField<Enemy>{"moving_right", &Enemy::moving_right},
    RecordField<Enemy>{"min_offset", &Enemy::min_offset},
    RecordField<Enemy>{"max_offset", &Enemy::max_offset},
    RecordField<Enemy>{"reserved2", &Enemy::reserved2},
    RecordField<Enemy>{"reserved3", &Enemy::reserved3},
    RecordField<Enemy>{"jumping", &Enemy::jumping},
    RecordField<Enemy>{"jump_started", &Enemy::jump_started},
};

// The field whose 0 marks a slot as empty.
inline constexpr int32_t Platform::*platform_marker = &Platform::image;
inline constexpr int32_t Mask::*mask_marker = &Mask::image;
inline constexpr int32_t Enemy::*enemy_marker = &Enemy::type;

// Where a member stands in its record's field table.
template <typename Record, std::size_t N>
constexpr std::size_t field_index(const std::array<RecordField<Record>, N>& fields, int32_t Record::*member)
{
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i].member == member)
            return i;
    return N;
}

// Every int32 of a record is in its table once; the file stores nothing else.
static_assert(platform_fields.size() * sizeof(int32_t) == sizeof(Platform));
static_assert(mask_fields.size() * sizeof(int32_t) == sizeof(Mask));
static_assert(enemy_fields.size() * sizeof(int32_t) == sizeof(Enemy));
