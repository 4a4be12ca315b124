// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level's text form from any bytes, and any level file through its
// text form: whatever reads without error must build back to the same tables,
// and so the same bytes: dump then build never changes a level. A text
// written with the comments and header it was read with reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "level_text.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

struct Level {
    decltype(platforms) platform_table;
    decltype(enemies) enemy_table;
    decltype(masks) mask_table;
};

// The three tables a level file holds: equal tables write equal bytes.
Level level_now() { return {platforms, enemies, masks}; }

bool same_level(const Level& a, const Level& b)
{
    return std::memcmp(&a.platform_table, &b.platform_table, sizeof a.platform_table) == 0
        && std::memcmp(&a.enemy_table, &b.enemy_table, sizeof a.enemy_table) == 0
        && std::memcmp(&a.mask_table, &b.mask_table, sizeof a.mask_table) == 0;
}

// The tables as text, read back into cleared tables: the same level, and
// the same header.
void expect_text_round_trip(const TextNotes& notes = {})
{
    static Level before;  // large: kept off the stack
    before = level_now();
    static const std::string text_name = scratch_name("level") + ".txt";
    std::FILE* text = std::fopen(text_name.c_str(), "w+b");
    if (text == nullptr)
        std::abort();
    std::remove(text_name.c_str());
    write_level_text(text, notes);
    std::rewind(text);
    reset_world();
    const TextRead read = read_level_text(text);
    std::fclose(text);
    static Level after;
    after = level_now();
    const bool same_header = read.notes.header.name == notes.header.name
                             && read.notes.header.about == notes.header.about
                             && read.notes.header.walls == notes.header.walls;
    if (!read.errors.empty() || !same_level(before, after) || (!notes.cut && !same_header)) {
        std::fputs("level_text_fuzz: the dumped text does not build the same level\n", stderr);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* text = stream_of(data, size);
    reset_world();
    const TextRead read = read_level_text(text);
    std::fclose(text);
    if (read.errors.empty())
        expect_text_round_trip(read.notes);

    std::FILE* level = stream_of(data, size);
    reset_world();
    read_level(level);
    std::fclose(level);
    expect_text_round_trip();
    return 0;
}
