// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one whole frame of the game through the camera, and the level's
// things onto any surface, for the game and for our tools alike.
#pragma once

#include <cstdint>

#include "graphics/images.h"
#include "graphics/pictures.h"
#include "world/world.h"

// The drawing visits only the first slots of each table; what lies beyond
// is simulated but never shown.
inline constexpr int32_t drawn_slots = 1000;

// Background, player, platforms and enemies, masks, bullets and particles,
// then the health bar and the score. Also runs the bullets' impact countdown.
void draw_scene();

// The platforms and enemies, then the masks, of the drawn slots onto target,
// a world position (x, y) landing at (x + camera_x, y + camera_y).
void draw_level(SDL_Surface* target, int32_t camera_x, int32_t camera_y);

// The level's things in the order draw_level draws them: the platform and then
// the enemy of each drawn slot, then the drawn masks. Each comes with its world
// position and its picture, null when it names none; empty slots are passed over.
template <typename Visit>
void for_each_level_picture(Visit&& visit)
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        const Platform& platform = platforms[i];
        if (platform.image != 0)
            visit(platform.x, platform.y, image_at(platform_images, platform.image));
        const Enemy& enemy = enemies[i];
        if (enemy.type != 0)
            visit(enemy.x, enemy.y, enemy_image(enemy.type, enemy_frame(enemy.facing, enemy.anim)));
    }
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        const Mask& mask = masks[i];
        if (mask.image != 0)
            visit(mask.x, mask.y, image_at(mask_images, mask.image));
    }
}
