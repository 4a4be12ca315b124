// SPDX-License-Identifier: GPL-3.0-or-later
// The picture set's runs, spelled out the way load_images walks them.
#include "support/picture_entries.h"

#include "graphics/images.h"
#include "graphics/picture_set.h"

// Lists the pictures in loading order, pairing each file stem with the address of its table slot
// rather than the picture, so an entry shows whatever the slot holds when it is looked at.
std::vector<PictureEntry> picture_entries()
{
    std::vector<PictureEntry> set{{title_picture, &title_image, false}, {game_over_picture, &game_over_image, false}};
    for (int d = 0; d < digit_pictures; ++d)
        set.push_back({std::to_string(d), &digit_images[d], false});
    // These runs count from 1 up to and including count, so each table needs count + 1 slots and
    // slot 0 gets no entry; digits alone start at 0.
    const auto run = [&](const char* stem, int count, SDL_Surface** table) {
        for (int n = 1; n <= count; ++n)
            set.push_back({stem + std::to_string(n), &table[n], true});
    };
    run(player_stem, player_pictures, player_images.data());
    run(bullet_stem, bullet_pictures, bullet_images.data());
    run(mask_stem, mask_pictures, mask_images.data());
    run(platform_stem, platform_pictures, platform_images.data());
    for (int t = 1; t <= enemy_types; ++t)
        for (int f = 1; f <= enemy_frames; ++f)
            set.push_back({enemy_stem + std::to_string(t) + "-" + std::to_string(f), &enemy_images[t][f], true});
    run(particle_stem, particle_pictures, particle_images.data());
    set.push_back({background_picture, &background_image, false});
    return set;
}
