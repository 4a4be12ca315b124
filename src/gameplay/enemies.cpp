// Enemy movement, contact damage and knock-back: the five patrol and hop
// patterns, each type's one-time set-up, and the harm done on the tick.
#include "gameplay/enemies.h"

#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "gameplay/box.h"
#include "gameplay/tick.h"
#include "graphics/pictures.h"
#include "world/world.h"

namespace {

constexpr int32_t contact_damage = 1;
constexpr int32_t knock_back = 16;

// Type 1: walks on a platform, or about where it stands when none carries it.
constexpr int32_t walker_type = 1;
constexpr int32_t walker_half_range = 250;
constexpr int32_t walker_step = 3;
constexpr int32_t walker_lowest_y = 150;  // no lower on the screen than this
constexpr int32_t walker_frame = 1;       // its size on a platform is this picture's

// Type 2: hops while the player is above it.
constexpr int32_t hopper_type = 2;
constexpr int32_t hop_launch_speed = -20;
constexpr int32_t hop_landing_speed = 18;

// Types 3 to 5 walk between -R and R with steps of their own.
struct Pacing {
    int32_t half_range;
    int32_t right_step;
    int32_t left_step;
};
constexpr int32_t strider_type = 3;
constexpr int32_t flyer_type = 4;
constexpr int32_t guard_type = 5;
constexpr Pacing strider_pacing{350, 6, 4};
constexpr Pacing flyer_pacing{300, 2, 2};
constexpr Pacing guard_pacing{100, 2, 2};

// Type 4's bob: the angle in degrees and the game's own degree factor,
// a shade below pi/180, which keeps the bob level over a full turn.
constexpr int32_t angle_step = 5;
constexpr int32_t full_turn = 360;
constexpr double degree_factor = 0.01745321666666667;

// True when a player edge lies strictly inside the enemy on both axes.
bool touches(const Box& enemy, const Box& player)
{
    bool across = strictly_between(enemy.left, player.left, enemy.right) ||
                  strictly_between(enemy.left, player.right, enemy.right);
    bool down = strictly_between(enemy.top, player.top, enemy.bottom) ||
                strictly_between(enemy.top, player.bottom, enemy.bottom);
    return across && down;
}

// The player's box is its walking picture, even in the shooting pose.
std::optional<Box> player_box()
{
    const Player& p = the_player();
    std::optional<PictureSize> size = player_picture(walking_picture_index(p.facing, p.frame));
    if (!size)
        return std::nullopt;
    return box_at(p.x, p.y, *size);
}

// Each hit costs health and throws the player back from the way it faces,
// wherever the enemy is; the platforms are not consulted.
void hurt_player()
{
    Player& p = the_player();
    p.health = saturating_sub(p.health, contact_damage);
    p.vy = -p.vy;
    p.x = p.facing == 0 ? wrapping_add(p.x, knock_back) : wrapping_sub(p.x, knock_back);
}

// An enemy without a picture (unknown type or frame) cannot touch anyone.
void check_contact(const Enemy& e, const std::optional<Box>& player)
{
    std::optional<PictureSize> size = enemy_picture(e.type, enemy_frame(e.facing, e.anim));
    if (player && size && touches(box_at(e.x, e.y, *size), *player))
        hurt_player();
}

void flip_animation(Enemy& e)
{
    e.anim = e.anim == 0 ? 1 : 0;
}

// Turns once a bound is reached or passed, the upper bound winning, then steps.
// x and offset move together; both wrap rather than overflow from a stored value.
void walk(Enemy& e, int32_t min_offset, int32_t max_offset, int32_t right_step, int32_t left_step)
{
    if (e.offset <= min_offset)
        e.moving_right = 1;
    if (e.offset >= max_offset)
        e.moving_right = 0;
    if (e.moving_right != 0) {
        e.offset = wrapping_add(e.offset, right_step);
        e.x = wrapping_add(e.x, right_step);
        e.facing = 1;
    } else {
        e.offset = wrapping_sub(e.offset, left_step);
        e.x = wrapping_sub(e.x, left_step);
        e.facing = 0;
    }
}

// Stands a type 1 enemy on the first platform that spans its x, patrolling
// that platform's width. Without its own picture it cannot stand anywhere.
void place_on_platform(Enemy& e)
{
    std::optional<PictureSize> own = enemy_picture(walker_type, walker_frame);
    if (!own)
        return;
    for (int32_t slot = 1; slot <= platform_slots; ++slot) {
        const Platform& plat = platforms[slot];
        if (plat.image == 0)
            continue;
        std::optional<PictureSize> size = platform_picture(plat.image);
        if (!size)
            continue;
        int64_t right = int64_t{plat.x} + size->w;
        if (!strictly_between(plat.x, e.x, right))
            continue;
        // Strictly inside, so both bounds lie within a picture width of 0.
        e.offset = 0;
        e.min_offset = static_cast<int32_t>(int64_t{plat.x} - e.x);
        e.max_offset = static_cast<int32_t>(right - e.x - own->w);
        e.y = wrapping_sub(plat.y, own->h);
        return;
    }
}

void move_walker(Enemy& e)
{
    if (e.started == 0) {
        e.started = 1;
        e.offset = walker_half_range;
        e.min_offset = -walker_half_range;
        e.max_offset = walker_half_range;
        if (e.y > walker_lowest_y)
            e.y = walker_lowest_y;
        if (e.y < walker_lowest_y)
            place_on_platform(e);
    }
    walk(e, e.min_offset, e.max_offset, walker_step, walker_step);
}

// A hop rises fast, slows, falls back and lands after 38 calls. A stored speed
// already past the landing speed lands at once instead of falling for ever.
void move_hopper(Enemy& e)
{
    if (e.jump_started == 0) {
        e.jump_started = 1;
        e.offset = hop_launch_speed;
        e.started = e.y;
    }
    if (e.jumping != 0) {
        int64_t speed = int64_t{e.offset} + 1;
        if (speed < hop_landing_speed) {
            e.offset = static_cast<int32_t>(speed);
            e.y = wrapping_add(e.y, e.offset);
            return;
        }
        e.y = e.started;
        e.offset = hop_launch_speed;
    }
    e.jumping = e.y > the_player().y ? 1 : 0;
}

// Every call advances the angle before it is used; a stored angle near the
// 32-bit limit still wraps to 0 rather than overflowing.
void advance_angle(Enemy& e)
{
    int64_t angle = int64_t{e.max_offset} + angle_step;
    e.max_offset = angle >= full_turn ? 0 : static_cast<int32_t>(angle);
}

// sin takes a double, so the angle in radians is stored as one first; the new
// height is rounded as a whole, like every other conversion.
void bob(Enemy& e)
{
    double radians = store_double(static_cast<long double>(e.max_offset) * degree_factor);
    e.y = round_to_int32(static_cast<long double>(e.y) - std::sin(radians));
}

void move_pacer(Enemy& e, const Pacing& pacing)
{
    if (e.started == 0) {
        e.started = 1;
        e.offset = pacing.half_range;
    }
    if (e.type == flyer_type)
        advance_angle(e);
    walk(e, -pacing.half_range, pacing.half_range, pacing.right_step, pacing.left_step);
    if (e.type == flyer_type)
        bob(e);
}

void move(Enemy& e)
{
    switch (e.type) {
    case walker_type: move_walker(e); break;
    case hopper_type: move_hopper(e); break;
    case strider_type: move_pacer(e, strider_pacing); break;
    case flyer_type: move_pacer(e, flyer_pacing); break;
    case guard_type: move_pacer(e, guard_pacing); break;
    default: break;  // empty, destroyed or unknown: stays put
    }
}

} // namespace

void update_enemies()
{
    bool on_tick = enemy_tick.count();
    // Formed once: a knock-back during this call does not move the box.
    std::optional<Box> player = player_box();
    for (int32_t slot = 1; slot <= enemy_slots; ++slot) {
        Enemy& e = enemies[slot];
        if (on_tick && e.type != 0) {
            check_contact(e, player);
            flip_animation(e);
        }
        move(e);
    }
}
