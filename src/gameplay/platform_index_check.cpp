// SPDX-License-Identifier: GPL-3.0-or-later
// A watch on the platform index for test programs: it keeps a copy of what
// each build read and ends the program when the table or a platform picture
// changed without its writer telling the index. Linking this file turns it
// on; the game and the installed tools never link it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "gameplay/platform_index.h"
#include "graphics/pictures.h"
#include "world/world.h"

namespace {

using PictureSizes = std::array<std::optional<PictureSize>, platform_picture_indices>;

// What the index was last built from.
struct Copy {
    std::array<Platform, platform_slots + 1> table{};
    PictureSizes sizes{};
};
Copy the_copy;

PictureSizes picture_sizes()
{
    PictureSizes sizes{};
    for (int64_t image = 0; image < platform_picture_indices; ++image)
        sizes[static_cast<size_t>(image)] = platform_picture(image);
    return sizes;
}

bool same_sizes(const PictureSizes& a, const PictureSizes& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
        return x.has_value() == y.has_value() && (!x || (x->w == y->w && x->h == y->h));
    });
}

void keep_copy()
{
    the_copy.table = platforms;
    the_copy.sizes = picture_sizes();
}

void check_copy()
{
    if (std::memcmp(the_copy.table.data(), platforms.data(), sizeof platforms) != 0) {
        std::fputs("platform index: the platform table changed without note_platforms_written\n", stderr);
        std::abort();
    }
    if (!same_sizes(the_copy.sizes, picture_sizes())) {
        std::fputs("platform index: a platform picture changed without note_pictures_changed\n", stderr);
        std::abort();
    }
}

// Set before main, so the first build is already watched.
[[maybe_unused]] const bool watching = (watch_platform_index({keep_copy, check_copy}), true);

}  // namespace
