// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes of the loaded pictures, by table and index.
#include "graphics/pictures.h"

#include "graphics/images.h"
#include "graphics/picture_set.h"
#include "graphics/view.h"

namespace {

std::optional<PictureSize> size_of(const SDL_Surface* image)
{
    if (image == nullptr)
        return std::nullopt;
    return PictureSize{image->w, image->h};
}

} // namespace

std::optional<PictureSize> player_picture(int64_t index)
{
    return size_of(image_at(player_images, index));
}

std::optional<PictureSize> bullet_picture(int64_t index)
{
    return size_of(image_at(bullet_images, index));
}

std::optional<PictureSize> platform_picture(int64_t image)
{
    return size_of(image_at(platform_images, image));
}

std::optional<PictureSize> enemy_picture(int64_t type, int64_t frame)
{
    return size_of(enemy_image(type, frame));
}

int32_t screen_width()
{
    return screen != nullptr ? screen->w : 0;
}

int32_t screen_height()
{
    return screen != nullptr ? screen->h : 0;
}

int32_t enemy_frame(int32_t facing, int32_t anim)
{
    // Any non-zero value counts as 1, so a stored oddity never leaves the four pictures.
    return (facing != 0 ? 2 : 0) + (anim != 0 ? 1 : 0) + 1;
}

int32_t walking_picture_index(int32_t facing, int32_t frame)
{
    // Worked out wide so a stray facing or frame cannot overflow; an index
    // outside the table becomes slot 0, which is never loaded.
    const int64_t index = int64_t{facing} * pictures_per_facing + frame;
    if (index < 0 || index >= static_cast<int64_t>(player_images.size()))
        return 0;
    return static_cast<int32_t>(index);
}
