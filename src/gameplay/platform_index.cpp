// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted platform index, built again when a writer noted a change.
#include "gameplay/platform_index.h"

#include <algorithm>
#include <array>
#include <optional>

#include "graphics/pictures.h"
#include "world/world.h"

namespace {

struct Entry {
    int64_t left;
    int64_t right;
    int32_t slot;
};

struct Index {
    bool built = false;
    uint64_t platforms_seen = 0;  // the generations it was built at
    uint64_t pictures_seen = 0;
    std::array<Entry, platform_slots> by_left{};
    size_t count = 0;
    int64_t widest = 0;  // no entry's right edge lies further than this from its left
    std::array<int32_t, platform_slots> found{};
};

// Static storage: nothing is allocated while the game runs.
Index the_index;

// Nothing watches in the game; test programs link a check that does.
PlatformIndexWatch the_watch;

void build(Index& index)
{
    index.platforms_seen = platforms_generation();
    index.pictures_seen = pictures_generation();
    index.count = 0;
    index.widest = 0;
    for (int32_t slot = 1; slot <= platform_slots; ++slot) {
        const Platform& p = platforms[slot];
        if (p.image == 0)
            continue;
        std::optional<PictureSize> size = platform_picture(p.image);
        if (!size)
            continue;
        index.by_left[index.count++] = {p.x, int64_t{p.x} + size->w, slot};
        index.widest = std::max<int64_t>(index.widest, size->w);
    }
    std::sort(index.by_left.begin(), index.by_left.begin() + static_cast<std::ptrdiff_t>(index.count),
              [](const Entry& a, const Entry& b) { return a.left < b.left; });
    index.built = true;
    if (the_watch.built)
        the_watch.built();
}

}  // namespace

void refresh_platform_index()
{
    Index& index = the_index;
    if (index.built && index.platforms_seen == platforms_generation() && index.pictures_seen == pictures_generation()) {
        if (the_watch.unchanged)
            the_watch.unchanged();
        return;
    }
    build(index);
}

std::span<const int32_t> platforms_reaching(int64_t low, int64_t high)
{
    Index& index = the_index;
    const auto first = index.by_left.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(index.count);
    // A right edge beyond low needs a left edge beyond low - widest.
    auto from = std::upper_bound(first, last, low - index.widest,
                                 [](int64_t value, const Entry& e) { return value < e.left; });
    auto to = std::lower_bound(from, last, high, [](const Entry& e, int64_t value) { return e.left < value; });
    size_t n = 0;
    for (auto e = from; e != to; ++e)
        if (e->right > low)
            index.found[n++] = e->slot;
    std::sort(index.found.begin(), index.found.begin() + static_cast<std::ptrdiff_t>(n));
    return {index.found.data(), n};
}

void reset_platform_index()
{
    the_index.built = false;
    the_index.count = 0;
}

void watch_platform_index(PlatformIndexWatch watch)
{
    the_watch = watch;
}
