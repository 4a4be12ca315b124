// SPDX-License-Identifier: GPL-3.0-or-later
// The picture set: the name and number of every picture file the game loads
// from images/. data/sprites/CMakeLists.txt reads its list of pictures to paint
// from the "inline constexpr" lines of this file, so keep each on one line.
#pragma once

// A run of pictures is STEM1.bmp up to STEMn.bmp.
inline constexpr char player_stem[] = "vantu";
inline constexpr int player_pictures = 16;
inline constexpr int pictures_per_facing = 8;  // left 1..8, right 9..16
inline constexpr int walk_frames = 4;          // each facing's first pictures

inline constexpr char bullet_stem[] = "bullet";
inline constexpr int bullet_pictures = 8;
inline constexpr int bullet_flight_frames = 3;  // left 1..3, right 4..6, then the two impacts

inline constexpr char mask_stem[] = "mask";
inline constexpr int mask_pictures = 3;

inline constexpr char platform_stem[] = "plat";
inline constexpr int platform_pictures = 5;

// enemyT-F.bmp: each type's pictures 1, 2 facing left and 3, 4 facing right.
inline constexpr char enemy_stem[] = "enemy";
inline constexpr int enemy_types = 5;
inline constexpr int enemy_frames = 4;

inline constexpr char particle_stem[] = "particle";
inline constexpr int particle_pictures = 4;

// 0.bmp up to 9.bmp.
inline constexpr int digit_pictures = 10;

inline constexpr char title_picture[] = "image2";
inline constexpr char game_over_picture[] = "nolives";
inline constexpr char background_picture[] = "image1";
// Shown only in a run with a goal (run.cfg); the game never asks for them otherwise.
inline constexpr char level_clear_picture[] = "clear";
inline constexpr char paused_picture[] = "paused";

static_assert(player_pictures == 2 * pictures_per_facing);
static_assert(bullet_pictures == 2 * bullet_flight_frames + 2);
