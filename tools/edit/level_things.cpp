// SPDX-License-Identifier: GPL-3.0-or-later
// The things of a level as the editor sees them: pictures, hits, words.
#include "level_things.h"

#include <SDL.h>

#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/picture_set.h"
#include "graphics/scene.h"
#include "world/world.h"

namespace {

bool covers(Thing thing, int32_t x, int32_t y)
{
    if (!holds_something(thing))
        return false;
    const SDL_Surface* picture = picture_of(thing);
    if (picture == nullptr)
        return false;
    const Fields fields = fields_of(thing);
    // In 64 bits, a position near the end of the int32 range plus the picture's size cannot
    // overflow.
    const int64_t left = fields[field_x];
    const int64_t top = fields[field_y];
    // The right and bottom edges are outside: a picture 32 wide at x=100 covers 100 to 131. The
    // whole rectangle counts, clear pixels included.
    return x >= left && x < left + picture->w && y >= top && y < top + picture->h;
}

}  // namespace

SDL_Surface* picture_of(Thing thing)
{
    switch (thing.kind) {
    case Kind::platform: return image_at(platform_images, platforms[thing.slot].image);
    case Kind::mask: return image_at(mask_images, masks[thing.slot].image);
    case Kind::enemy: {
        // The picture follows the enemy's present facing and animation step, so the area that
        // covers() tests is that of this frame.
        const Enemy& enemy = enemies[thing.slot];
        return enemy_image(enemy.type, enemy_frame(enemy.facing, enemy.anim));
    }
    }
    return nullptr;
}

std::vector<Thing> things_at(int32_t x, int32_t y)
{
    // The first hit is the topmost. Masks lie over everything else; below them, a higher slot lies
    // over a lower one, and within a slot the enemy over the platform. So platform 5 comes before
    // enemy 4.
    std::vector<Thing> hits;
    // Walked from the top of the drawing down.
    for (int32_t slot = drawn_slots; slot >= 1; --slot)
        if (covers({Kind::mask, slot}, x, y))
            hits.push_back({Kind::mask, slot});
    for (int32_t slot = drawn_slots; slot >= 1; --slot) {
        if (covers({Kind::enemy, slot}, x, y))
            hits.push_back({Kind::enemy, slot});
        if (covers({Kind::platform, slot}, x, y))
            hits.push_back({Kind::platform, slot});
    }
    // Slots the game does not draw come last, so they can still be found but never come before a
    // drawn thing.
    for (Kind kind : {Kind::platform, Kind::enemy})
        for (int32_t slot = drawn_slots + 1; slot <= slot_count(kind); ++slot)
            if (covers({kind, slot}, x, y))
                hits.push_back({kind, slot});
    return hits;
}

std::string describe(Thing thing)
{
    const Fields f = fields_of(thing);
    const std::string slot = std::to_string(thing.slot);
    const std::string place = " x=" + std::to_string(f[field_x]) + " y=" + std::to_string(f[field_y]);
    switch (thing.kind) {
    // Gives for example "platform 3 x=64 y=128 image=2".
    case Kind::platform: return "platform " + slot + place + " image=" + std::to_string(platforms[thing.slot].image);
    case Kind::mask: return "mask " + slot + place + " image=" + std::to_string(masks[thing.slot].image);
    case Kind::enemy: break;
    }
    const Enemy& e = enemies[thing.slot];
    std::string text = "enemy " + slot + " (" + enemy_kind_name(e.type) + ")" + place
                       + " facing=" + std::to_string(e.facing) + " hit_points=" + std::to_string(e.hit_points)
                       + " moving_right=" + std::to_string(e.moving_right);
    // The offset and patrol limits are shown only once the enemy's started field is set.
    if (e.started != 0)
        text += " started=" + std::to_string(e.started) + " offset=" + std::to_string(e.offset)
                + " patrol=" + std::to_string(e.min_offset) + ".." + std::to_string(e.max_offset);
    return text;
}

std::vector<PaletteEntry> palette_of(std::span<const EnemyKind> kinds)
{
    static_assert(platform_pictures <= 9, "a platform picture's key is its digit");
    // The entries come in a fixed order: platforms, enemies in table order, then masks. Other code
    // holds a place in this list as an index.
    std::vector<PaletteEntry> list;
    // The key is the picture's digit: '0' + 3 is '3'. From 10 on the sum would no longer be a
    // digit, hence the assertion above.
    for (int32_t image = 1; image <= platform_pictures; ++image)
        list.push_back({Kind::platform, image, static_cast<char>('0' + image), "platform " + std::to_string(image)});
    for (const EnemyKind& kind : kinds)
        list.push_back({Kind::enemy, kind.type, kind.palette_key, kind.name});
    // Masks have no key of their own, which '\0' stands for.
    for (int32_t image = 1; image <= mask_pictures; ++image)
        list.push_back({Kind::mask, image, '\0', "mask " + std::to_string(image)});
    return list;
}

const std::vector<PaletteEntry>& palette()
{
    static const std::vector<PaletteEntry> entries = palette_of(enemy_kinds());
    return entries;
}

std::optional<std::size_t> palette_index_of_key(const std::vector<PaletteEntry>& entries, char key)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (key != '\0' && entries[i].key == key)
            return i;
    return std::nullopt;
}

SDL_Surface* palette_picture(const PaletteEntry& entry)
{
    switch (entry.kind) {
    case Kind::platform: return image_at(platform_images, entry.image_or_type);
    case Kind::mask: return image_at(mask_images, entry.image_or_type);
    // A palette entry is not a placed enemy and has no facing or animation step, so both are taken
    // as 0.
    case Kind::enemy: return enemy_image(entry.image_or_type, enemy_frame(0, 0));
    }
    return nullptr;
}

std::string palette_name(const PaletteEntry& entry)
{
    return entry.name;
}

std::string enemy_kind_name(int32_t type)
{
    // A type outside the table still gets a name, such as "enemy type 99", so describe() has words
    // for any value a level holds.
    if (const EnemyKind* kind = enemy_kind(type))
        return kind->name;
    return "enemy type " + std::to_string(type);
}
