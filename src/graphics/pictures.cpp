// Sizes of the loaded pictures, by table and index.
#include "graphics/pictures.h"

#include "graphics/images.h"

namespace {

template <std::size_t N>
std::optional<PictureSize> size_of(const std::array<SDL_Surface*, N>& table, int64_t index)
{
    if (index < 0 || index >= static_cast<int64_t>(N) || table[index] == nullptr)
        return std::nullopt;
    return PictureSize{table[index]->w, table[index]->h};
}

} // namespace

std::optional<PictureSize> player_picture(int32_t index)
{
    return size_of(player_images, index);
}

std::optional<PictureSize> bullet_picture(int32_t index)
{
    return size_of(bullet_images, index);
}

std::optional<PictureSize> platform_picture(int32_t image)
{
    return size_of(platform_images, image);
}

std::optional<PictureSize> enemy_picture(int32_t type, int32_t frame)
{
    if (type < 0 || type >= static_cast<int32_t>(enemy_images.size()))
        return std::nullopt;
    return size_of(enemy_images[type], frame);
}

int32_t enemy_frame(int32_t facing, int32_t anim)
{
    // Any non-zero value counts as 1, so a stored oddity never leaves the four pictures.
    return (facing != 0 ? 2 : 0) + (anim != 0 ? 1 : 0) + 1;
}

int32_t walking_picture_index(int32_t facing, int32_t frame)
{
    return facing * 8 + frame;
}
