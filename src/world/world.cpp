// SPDX-License-Identifier: GPL-3.0-or-later
// The six world tables, allocated once at full size for the whole run.
#include "world/world.h"

std::array<Player, player_slots + 1> players{};
std::array<Platform, platform_slots + 1> platforms{};
std::array<Enemy, enemy_slots + 1> enemies{};
std::array<Mask, mask_slots + 1> masks{};
std::array<Bullet, bullet_slots + 1> bullets{};
std::array<Particle, particle_slots + 1> particles{};

namespace {
uint64_t platforms_written = 0;
}

uint64_t platforms_generation()
{
    return platforms_written;
}

void note_platforms_written()
{
    ++platforms_written;
}

void reset_world()
{
    players = {};
    platforms = {};
    enemies = {};
    masks = {};
    bullets = {};
    particles = {};
    note_platforms_written();
}
