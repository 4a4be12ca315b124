// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the game, drawn in a fixed order through the camera; the
// bullets' impact countdown runs here, one step per drawn frame.
#include "graphics/scene.h"

#include "base/numbers.h"
#include "graphics/draw.h"
#include "graphics/hud.h"
#include "graphics/images.h"
#include "graphics/picture_set.h"
#include "graphics/pictures.h"
#include "graphics/view.h"
#include "world/world.h"

namespace {

constexpr int64_t shooting_early_pose = 5;  // with walk frames 1 and 2
constexpr int64_t shooting_late_pose = 6;   // with walk frames 3 and 4
constexpr int32_t last_early_frame = 2;

constexpr int64_t first_impact_picture = 2 * bullet_flight_frames + 1;

constexpr int32_t score_x = 20;
constexpr int32_t score_y = 10;

static_assert(drawn_slots <= platform_slots && drawn_slots <= enemy_slots && drawn_slots <= mask_slots &&
              drawn_slots <= bullet_slots && drawn_slots <= particle_slots);

// Where a drawing goes: the surface, and the camera added to world positions.
struct Sight {
    SDL_Surface* target;
    int32_t camera_x;
    int32_t camera_y;
};

// A world position on the target. Saturated rather than wrapped, so a thing
// far off stays far off.
void draw_at_world(const Sight& sight, int32_t x, int32_t y, SDL_Surface* image)
{
    draw_image(sight.target, saturating_add(x, sight.camera_x), saturating_add(y, sight.camera_y), image);
}

SDL_Surface* player_image(const Player& player)
{
    if (player.shooting == 0)
        return image_at(player_images, walking_picture_index(player.facing, player.frame));
    const int64_t pose = player.frame <= last_early_frame ? shooting_early_pose : shooting_late_pose;
    return image_at(player_images, int64_t{player.facing} * pictures_per_facing + pose);
}

void draw_player(const Sight& sight)
{
    const Player& player = the_player();
    if (player.health > 0)
        draw_at_world(sight, player.x, player.y, player_image(player));
}

// The impact picture shows once for each step of the countdown; the slot is
// free after the last, whether or not the picture exists.
void draw_bullet(const Sight& sight, Bullet& bullet)
{
    if (bullet.state > 0)
        draw_at_world(sight, bullet.x, bullet.y,
                      image_at(bullet_images, int64_t{bullet.direction} * bullet_flight_frames + bullet.frame));
    if (bullet.state < 0) {
        draw_at_world(sight, bullet.x, bullet.y, image_at(bullet_images, first_impact_picture + bullet.direction));
        bullet.state += 1;
    }
}

void draw_particle(const Sight& sight, const Particle& particle)
{
    const int32_t x = round_to_int32(static_cast<long double>(particle.x) + sight.camera_x);
    const int32_t y = round_to_int32(static_cast<long double>(particle.y) + sight.camera_y);
    draw_image(sight.target, x, y, image_at(particle_images, particle.image));
}

void draw_bullets_and_particles(const Sight& sight)
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        draw_bullet(sight, bullets[i]);
        if (particles[i].image != 0)
            draw_particle(sight, particles[i]);
    }
}

} // namespace

void draw_level(SDL_Surface* target, int32_t camera_x, int32_t camera_y)
{
    const Sight sight{target, camera_x, camera_y};
    for_each_level_picture([&sight](int32_t x, int32_t y, SDL_Surface* image) { draw_at_world(sight, x, y, image); });
}

void draw_scene()
{
    const Sight sight{screen, camera_x, camera_y};
    draw_background(camera_x, saturating_sub(camera_y, background_lift));
    draw_player(sight);
    draw_level(screen, camera_x, camera_y);
    draw_bullets_and_particles(sight);
    draw_health_bar(the_player().health);
    draw_score(the_player().score, score_x, score_y);
}
