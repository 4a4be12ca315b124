// SPDX-License-Identifier: GPL-3.0-or-later
// A level link from any bytes: the first byte says whether the rest is the
// link's text or the tables it packs, wrapped in their length and check sum
// so that the table reader is reached. Whatever link is accepted must write
// the same level again through its own link.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "level_link.h"
#include "world/world.h"

namespace {

struct Level {
    decltype(platforms) platform_table;
    decltype(enemies) enemy_table;
    decltype(masks) mask_table;
};

bool same_level(const Level& a, const Level& b)
{
    return std::memcmp(&a.platform_table, &b.platform_table, sizeof a.platform_table) == 0
           && std::memcmp(&a.enemy_table, &b.enemy_table, sizeof a.enemy_table) == 0
           && std::memcmp(&a.mask_table, &b.mask_table, sizeof a.mask_table) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool packed_tables = (data[0] & 1) != 0;
    const std::string link = packed_tables ? "#" + link_code_around(std::vector<uint8_t>(data + 1, data + size))
                                           : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    reset_world();
    if (!read_level_link(link).empty())
        return 0;
    static Level before;  // large: kept off the stack
    before = {platforms, enemies, masks};
    const std::string code = level_link_code();
    reset_world();
    const std::string problem = read_level_link(code);
    static Level after;
    after = {platforms, enemies, masks};
    if (!problem.empty() || !same_level(before, after)) {
        std::fprintf(stderr, "level_link_fuzz: an accepted link's level does not come back from its own link: %s\n",
                     problem.c_str());
        std::abort();
    }
    return 0;
}
