// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game world: six fixed-size global tables of plain records.
// Global by design: every routine of the game reads and writes them directly.
// driver/game_state.h lists every piece of the game's global state.
// Slots count from 1; slot 0 of a table exists and is never used.
#pragma once

#include <array>
#include <cstdint>

struct Player {
    int32_t x;
    int32_t y;
    float vy;          // pixels per physics step, positive downward
    int32_t facing;    // 0 left, 1 right
    int32_t shooting;  // the shooting pose is shown
    int32_t frame;     // walk frame 1..4
    int32_t grounded;
    int32_t health;
    int32_t score;
};

// The player at start-up: full health, and the first walk frame.
inline constexpr int32_t start_health = 15;
inline constexpr int32_t start_frame = 1;

// Platform, Enemy and Mask are stored in the level file byte for byte.
struct Platform {
    int32_t x;
    int32_t y;
    int32_t image;  // 0 = empty slot
};

struct Enemy {
    int32_t x;
    int32_t y;
    int32_t facing;
    int32_t type;  // 0 = empty or destroyed
    int32_t anim;
    int32_t reserved1;
    int32_t hit_points;
    int32_t offset;
    int32_t started;
    int32_t range;
    int32_t moving_right;
    int32_t min_offset;
    int32_t max_offset;
    int32_t reserved2;
    int32_t reserved3;
    int32_t jumping;
    int32_t jump_started;
};

struct Mask {
    int32_t x;
    int32_t y;
    int32_t image;  // 0 = empty slot
};

struct Bullet {
    int32_t state;  // 0 free, 1 flying, -10..-1 impact countdown
    int32_t x;
    int32_t y;
    int32_t direction;
    int32_t frame;
    int32_t life;
};

struct Particle {
    double x;
    double y;
    int32_t life;
    int32_t image;  // 0 = free slot
    double ax;
    double ay;
    double vx;
    double vy;
};

static_assert(sizeof(Platform) == 12 && sizeof(Mask) == 12 && sizeof(Enemy) == 68);

inline constexpr int32_t player_slots = 2;
inline constexpr int32_t platform_slots = 5000;
inline constexpr int32_t enemy_slots = 5000;
inline constexpr int32_t mask_slots = 1000;
inline constexpr int32_t bullet_slots = 5000;
inline constexpr int32_t particle_slots = 5000;

extern std::array<Player, player_slots + 1> players;
extern std::array<Platform, platform_slots + 1> platforms;
extern std::array<Enemy, enemy_slots + 1> enemies;
extern std::array<Mask, mask_slots + 1> masks;
extern std::array<Bullet, bullet_slots + 1> bullets;
extern std::array<Particle, particle_slots + 1> particles;

// Only slot 1 of players is ever used.
inline Player& the_player() { return players[1]; }

// Every table back to all zero, as at process start.
void reset_world();

// The platform table's generation, for caches of it (the platform index):
// it grows each time a writer notes a change, and a cache built at an older
// generation builds itself anew. Whatever writes platforms outside the game's
// own start-up (the level file reader, reset_world, an editor, a test) calls
// note_platforms_written once its writes are done, before anything searches.
uint64_t platforms_generation();
void note_platforms_written();
