// The player's character: walking, turning, jumping, firing, gravity and platforms.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

inline constexpr int32_t floor_y = 170;
inline constexpr double gravity = 0.327;
inline constexpr int32_t walk_step = 4;

// Where the feet of a player standing on the floor line are, in world y: its
// walking picture at the start sets the height (floor_y without one).
int32_t floor_line_y();

// One input pass: the four bound keys, in the order right, left, jump, fire.
void handle_player_input();

// One physics step: floor line, gravity, the look-ahead and the platform scan.
void apply_player_physics();

// The same two routines for a driver of their own (the level tool's reach
// analysis): keys come from read_key instead of the keyboard, and the scans
// visit the listed platform slots, in increasing order, instead of those the
// platform index finds. The results are the game's whenever the list holds
// every slot that can meet the player in the pass.
using KeyReader = std::function<int32_t(int32_t code)>;
void handle_player_input(const KeyReader& read_key, std::span<const int32_t> platform_scan);
void apply_player_physics(std::span<const int32_t> platform_scan);

// 1 when the player's span and the platform's meet sideways, else 0.
int32_t overlaps_horizontally(int32_t player_slot, int32_t platform_slot);

// 0 no overlap, 1 touching, 2 the player's feet inside the platform.
int32_t overlaps_vertically(int32_t player_slot, int32_t platform_slot);
