// SPDX-License-Identifier: GPL-3.0-or-later
// The player's character: walking, turning, jumping, firing, gravity and platforms.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

inline constexpr int32_t floor_y = 170;
inline constexpr double gravity = 0.327;
inline constexpr int32_t walk_step = 4;

// Where the feet of a player standing on the floor line are, in world y: its
// walking picture at the start sets the height (floor_y without one).
int32_t floor_line_y();

// Where the player's passes find what they read besides the world tables and
// the picture sizes: the bound keys, and the platforms their scans visit. The
// game reads the keyboard and the pad through poll_action_key and asks the platform index for
// the platforms beside the player; the level tool's reach analysis drives the
// very same passes with keys and platform lists of its own.
struct PlayerSources {
    // -1 when the input code is down, else 0; called as poll_key is.
    std::function<int32_t(int32_t code)> read_key;
    // The slots the scans visit, in increasing order, in place of the index's
    // finds. The results are the game's whenever the list holds every slot
    // that can meet the player in the pass; others may be among them.
    std::optional<std::span<const int32_t>> listed_platforms;
};
extern const PlayerSources game_sources;

// One input pass: the four bound keys, in the order right, left, jump, fire.
void handle_player_input(const PlayerSources& sources = game_sources);

// One physics step: floor line, gravity, the look-ahead and the platform scan.
void apply_player_physics(const PlayerSources& sources = game_sources);

// 1 when the player's span and the platform's meet sideways, else 0.
int32_t overlaps_horizontally(int32_t player_slot, int32_t platform_slot);

// 0 no overlap, 1 touching, 2 the player's feet inside the platform.
int32_t overlaps_vertically(int32_t player_slot, int32_t platform_slot);
