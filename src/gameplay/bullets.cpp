// SPDX-License-Identifier: GPL-3.0-or-later
// Bullets: the first free slot, flight, the hit scan over platforms and enemies.
#include "gameplay/bullets.h"

#include <optional>

#include "base/numbers.h"
#include "gameplay/box.h"
#include "gameplay/particles.h"
#include "gameplay/platform_index.h"
#include "gameplay/tick.h"
#include "graphics/picture_set.h"
#include "graphics/pictures.h"
#include "world/cues.h"
#include "world/world.h"

namespace {

// A bullet lives for an eighth of the screen width's worth of updates,
// so at bullet_speed it covers one screen width.
constexpr long double life_divisor = 8;
constexpr int32_t enemy_box_frame = 1;

// The three points a flying bullet strikes with. Kept in 64 bits so that
// a box near the coordinate limits is still compared exactly.
struct HitPoints {
    int64_t xl;
    int64_t xr;
    int64_t ym;
};

// The middle line, y + height / 2, rounded half to even like every conversion.
int64_t middle_line(int32_t y, int32_t height)
{
    return round_to_int32(static_cast<long double>(y) + height / 2.0L);
}

// Worked out wide: a stray direction or frame simply names no picture.
std::optional<PictureSize> flying_picture(const Bullet& b)
{
    return bullet_picture(int64_t{b.direction} * bullet_flight_frames + b.frame);
}

// Strict on every side: a point on an edge is no hit.
bool strikes(const HitPoints& p, const Box& box)
{
    bool across = strictly_between(box.left, p.xl, box.right) || strictly_between(box.left, p.xr, box.right);
    return across && strictly_between(box.top, p.ym, box.bottom);
}

void destroy_enemy(Enemy& e, PictureSize size)
{
    int32_t centre_x = round_to_int32(static_cast<long double>(e.x) + size.w / 2.0L);
    int32_t centre_y = round_to_int32(static_cast<long double>(e.y) + size.h / 2.0L);
    spawn_particles(centre_x, centre_y);
    e.type = 0;
    note_cue(Cue::burst);
}

// The first platform slot the points strike, or one past the last slot:
// only platforms reaching between the two points can be struck. The index
// holds only platforms with a picture.
int32_t first_platform_struck(const HitPoints& points)
{
    for (int32_t slot : platforms_reaching(points.xl, points.xr)) {
        const Platform& p = platforms[slot];
        if (strikes(points, box_at(p.x, p.y, *platform_picture(p.image))))
            return slot;
    }
    return platform_slots + 1;
}

// Platform before enemy in every slot. A strike that leaves its enemy alive
// lets the scan go on, so one bullet may strike several enemies. Platforms
// never change in the scan, so the one that ends it is known before it starts.
void scan_hits(Bullet& b, const HitPoints& points)
{
    const int32_t platform_struck = first_platform_struck(points);
    for (int32_t slot = 1; slot <= platform_slots; ++slot) {
        if (slot == platform_struck) {
            b.state = impact_start;
            note_cue(Cue::struck_platform);
            return;
        }
        Enemy& e = enemies[slot];
        if (e.type != 0) {
            std::optional<PictureSize> size = enemy_picture(e.type, enemy_box_frame);
            if (size && strikes(points, box_at(e.x, e.y, *size))) {
                b.state = impact_start;
                note_cue(Cue::struck_enemy);
                e.hit_points = saturating_sub(e.hit_points, 1);
                Player& player = the_player();
                player.score = saturating_add(player.score, hit_score);
                if (e.hit_points < 0) {
                    destroy_enemy(e, *size);
                    return;
                }
            }
        }
    }
}

} // namespace

static_assert(platform_slots == enemy_slots, "the hit scan walks both tables slot by slot");

void spawn_bullet(int32_t x, int32_t y, int32_t direction)
{
    for (int32_t slot = 1; slot <= bullet_slots; ++slot) {
        Bullet& b = bullets[slot];
        if (b.state != 0)
            continue;
        b.state = 1;
        b.x = x;
        b.y = y;
        b.direction = direction;
        b.frame = 1;
        b.life = round_to_int32(static_cast<long double>(screen_width()) / life_divisor);
        return;
    }
}

void update_bullets()
{
    bool tick = bullet_tick.count();
    refresh_platform_index();
    for (int32_t slot = 1; slot <= bullet_slots; ++slot) {
        Bullet& b = bullets[slot];
        if (b.state <= 0)
            continue;
        b.x = b.direction != 0 ? wrapping_add(b.x, bullet_speed) : wrapping_sub(b.x, bullet_speed);
        if (tick && ++b.frame > bullet_flight_frames)
            b.frame = 1;
        // "0 or less", not "exactly 0": on a screen under 5 pixels wide a
        // bullet is born with life 0 and would otherwise never be freed.
        b.life = saturating_sub(b.life, 1);
        if (b.life <= 0)
            b.state = 0;
        if (b.state != 1)
            continue;
        std::optional<PictureSize> size = flying_picture(b);
        if (!size)
            continue;
        scan_hits(b, {b.x, int64_t{b.x} + size->w, middle_line(b.y, size->h)});
    }
}
