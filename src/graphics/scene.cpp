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

// A world position on the screen. Saturated rather than wrapped, so a thing
// far off stays far off.
void draw_at_world(int32_t x, int32_t y, SDL_Surface* image)
{
    draw_image(saturating_add(x, camera_x), saturating_add(y, camera_y), image);
}

SDL_Surface* player_image(const Player& player)
{
    if (player.shooting == 0)
        return image_at(player_images, walking_picture_index(player.facing, player.frame));
    const int64_t pose = player.frame <= last_early_frame ? shooting_early_pose : shooting_late_pose;
    return image_at(player_images, int64_t{player.facing} * pictures_per_facing + pose);
}

void draw_player()
{
    const Player& player = the_player();
    if (player.health > 0)
        draw_at_world(player.x, player.y, player_image(player));
}

void draw_platforms_and_enemies()
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        const Platform& platform = platforms[i];
        if (platform.image != 0)
            draw_at_world(platform.x, platform.y, image_at(platform_images, platform.image));
        const Enemy& enemy = enemies[i];
        if (enemy.type != 0)
            draw_at_world(enemy.x, enemy.y, enemy_image(enemy.type, enemy_frame(enemy.facing, enemy.anim)));
    }
}

void draw_masks()
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        const Mask& mask = masks[i];
        if (mask.image != 0)
            draw_at_world(mask.x, mask.y, image_at(mask_images, mask.image));
    }
}

// The impact picture shows once for each step of the countdown; the slot is
// free after the last, whether or not the picture exists.
void draw_bullet(Bullet& bullet)
{
    if (bullet.state > 0)
        draw_at_world(bullet.x, bullet.y,
                      image_at(bullet_images, int64_t{bullet.direction} * bullet_flight_frames + bullet.frame));
    if (bullet.state < 0) {
        draw_at_world(bullet.x, bullet.y, image_at(bullet_images, first_impact_picture + bullet.direction));
        bullet.state += 1;
    }
}

void draw_particle(const Particle& particle)
{
    const int32_t x = round_to_int32(static_cast<long double>(particle.x) + camera_x);
    const int32_t y = round_to_int32(static_cast<long double>(particle.y) + camera_y);
    draw_image(x, y, image_at(particle_images, particle.image));
}

void draw_bullets_and_particles()
{
    for (int32_t i = 1; i <= drawn_slots; ++i) {
        draw_bullet(bullets[i]);
        if (particles[i].image != 0)
            draw_particle(particles[i]);
    }
}

} // namespace

void draw_scene()
{
    draw_background(camera_x, saturating_sub(camera_y, background_lift));
    draw_player();
    draw_platforms_and_enemies();
    draw_masks();
    draw_bullets_and_particles();
    draw_health_bar(the_player().health);
    draw_score(the_player().score, score_x, score_y);
}
