// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy movement, contact damage and knock-back: each kind's movement routine
// with its one-time set-up (the rows in enemy_kinds.cpp name them), and the
// harm done on the tick.
//
// The kinds, and the Enemy fields each keeps its state in:
//   1 beetle  walks the platform that spans it, or from where it stands to 500
//             left of it and back when none does, 3 a step.
//             started: set up; offset: its place along the patrol;
//             min_offset, max_offset: its bounds; moving_right: its way.
//   2 frog    rests, and hops while the player is above it.
//             jump_started: set up; started: its resting height;
//             offset: its speed in the hop; jumping: in a hop.
//   3 bat     flies from where it is put to 700 left of it and back, 6 a step
//             right and 4 left.
//   4 bird    the same over 600, 2 a step, and bobs up and down.
//             max_offset: the bob's angle in degrees.
//   5 wisp    the same over 200, 2 a step.
//   The three fliers keep started, offset and moving_right as a beetle does.
#include "gameplay/enemies.h"
#include "gameplay/enemy_moves.h"

#include <cmath>
#include <optional>

#include "base/numbers.h"
#include "gameplay/box.h"
#include "gameplay/platform_index.h"
#include "gameplay/tick.h"
#include "graphics/pictures.h"
#include "world/cues.h"
#include "world/world.h"

namespace {

constexpr int32_t contact_damage = 1;
constexpr int32_t knock_back = 16;

constexpr int32_t beetle_half_range = 250;
constexpr int32_t beetle_step = 3;
constexpr int32_t beetle_lowest_y = 150;  // no lower on the screen than this
constexpr int32_t beetle_frame = 1;       // its size on a platform is this picture's

constexpr int32_t hop_launch_speed = -20;
constexpr int32_t hop_landing_speed = 18;

// The fliers go between -R and R with steps of their own.
struct Flight {
    int32_t half_range;
    int32_t right_step;
    int32_t left_step;
};
constexpr Flight bat_flight{350, 6, 4};
constexpr Flight bird_flight{300, 2, 2};
constexpr Flight wisp_flight{100, 2, 2};

// The bird's bob: the angle in degrees and the game's own degree factor,
// a shade below pi/180, which keeps the bob level over a full turn.
constexpr int32_t angle_step = 5;
constexpr int32_t full_turn = 360;
constexpr double degree_factor = 0.01745321666666667;

// The fields a type reuses, by what they hold for it.
int32_t& resting_y(Enemy& frog) { return frog.started; }
int32_t& hop_speed(Enemy& frog) { return frog.offset; }
int32_t& bob_angle(Enemy& bird) { return bird.max_offset; }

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
    const bool was_alive = p.health > 0;
    p.health = saturating_sub(p.health, contact_damage);
    // Once the player is gone, touches are no longer heard.
    if (was_alive)
        note_cue(p.health > 0 ? Cue::hurt : Cue::game_over);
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

// Stands a beetle on the first platform that spans its x, patrolling
// that platform's width. Without its own picture it cannot stand anywhere.
void place_on_platform(Enemy& e)
{
    std::optional<PictureSize> own = enemy_picture(beetle_type, beetle_frame);
    if (!own)
        return;
    // The first in slot order of the few platforms whose span reaches its x;
    // the index holds only platforms with a picture.
    for (int32_t slot : platforms_reaching(int64_t{e.x} - 1, int64_t{e.x} + 1)) {
        const Platform& plat = platforms[slot];
        std::optional<PictureSize> size = platform_picture(plat.image);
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

}  // namespace

void move_beetle(Enemy& e)
{
    if (e.started == 0) {
        e.started = 1;
        e.offset = beetle_half_range;
        e.min_offset = -beetle_half_range;
        e.max_offset = beetle_half_range;
        if (e.y > beetle_lowest_y)
            e.y = beetle_lowest_y;
        if (e.y < beetle_lowest_y)
            place_on_platform(e);
    }
    walk(e, e.min_offset, e.max_offset, beetle_step, beetle_step);
}

// A hop rises fast, slows, falls back and lands after 38 calls. A stored speed
// already past the landing speed lands at once instead of falling for ever.
void move_frog(Enemy& e)
{
    if (e.jump_started == 0) {
        e.jump_started = 1;
        hop_speed(e) = hop_launch_speed;
        resting_y(e) = e.y;
    }
    if (e.jumping != 0) {
        int64_t speed = int64_t{hop_speed(e)} + 1;
        if (speed < hop_landing_speed) {
            hop_speed(e) = static_cast<int32_t>(speed);
            e.y = wrapping_add(e.y, hop_speed(e));
            return;
        }
        e.y = resting_y(e);
        hop_speed(e) = hop_launch_speed;
    }
    e.jumping = e.y > the_player().y ? 1 : 0;
}

namespace {

// Every call advances the angle before it is used; a stored angle near the
// 32-bit limit still wraps to 0 rather than overflowing.
void advance_angle(Enemy& e)
{
    int64_t angle = int64_t{bob_angle(e)} + angle_step;
    bob_angle(e) = angle >= full_turn ? 0 : static_cast<int32_t>(angle);
}

// sin takes a double, so the angle in radians is stored as one first; the new
// height is rounded as a whole, like every other conversion.
void bob(Enemy& e)
{
    double radians = store_double(static_cast<long double>(bob_angle(e)) * degree_factor);
    e.y = round_to_int32(static_cast<long double>(e.y) - std::sin(radians));
}

void take_off(Enemy& e, const Flight& flight)
{
    if (e.started == 0) {
        e.started = 1;
        e.offset = flight.half_range;
    }
}

void fly(Enemy& e, const Flight& flight)
{
    walk(e, -flight.half_range, flight.half_range, flight.right_step, flight.left_step);
}

}  // namespace

void move_bat(Enemy& e)
{
    take_off(e, bat_flight);
    fly(e, bat_flight);
}

// The angle moves on before the step and the bob follows it.
void move_bird(Enemy& e)
{
    take_off(e, bird_flight);
    advance_angle(e);
    fly(e, bird_flight);
    bob(e);
}

void move_wisp(Enemy& e)
{
    take_off(e, wisp_flight);
    fly(e, wisp_flight);
}

void update_enemies()
{
    bool on_tick = enemy_tick.count();
    refresh_platform_index();
    // Formed once: a knock-back during this call does not move the box.
    std::optional<Box> player = player_box();
    for (int32_t slot = 1; slot <= enemy_slots; ++slot) {
        Enemy& e = enemies[slot];
        if (on_tick && e.type != 0) {
            check_contact(e, player);
            flip_animation(e);
        }
        // Empty, destroyed or unknown: stays put.
        if (const EnemyKind* kind = enemy_kind(e.type))
            kind->move(e);
    }
}
