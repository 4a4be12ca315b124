// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms ordered by their left edge, so that a search finds the few
// near a span instead of walking all 5000 slots.
//
// Platforms never move while the game runs, so the index is built once and
// kept until it is told otherwise. The contract:
//   - Whatever writes the platform table calls note_platforms_written
//     (world/world.h) once its writes are done: the level file reader,
//     reset_world, the editor's document, and any tool or test that writes
//     platforms by hand.
//   - Whatever puts platform pictures in place calls note_pictures_changed
//     (graphics/picture_generation.h): load_images and reset_images do.
//   - Each routine that searches calls refresh_platform_index once before its
//     searches; it builds the index anew only when a generation moved on.
//   - reset_game_state calls reset_platform_index.
// Test programs link gameplay/platform_index_check.cpp, which keeps a copy of
// the table and the pictures' sizes and ends the program when either changed
// unannounced; the game trusts its writers and never compares.
#pragma once

#include <cstdint>
#include <span>

// Brings the index in step with the notes of the table's and the pictures'
// writers; a comparison of two numbers when nothing was noted.
void refresh_platform_index();

// The slots, in ascending order, of every platform that takes part in the
// checks (image not 0, its picture loaded) whose box spans sideways into
// the open range (low, high): left edge < high and right edge > low. Every
// platform a check between those bounds can match is among them; the caller
// still makes its own exact check. Valid until the next call.
std::span<const int32_t> platforms_reaching(int64_t low, int64_t high);

// Forgets the index, as at process start; the next refresh builds it.
void reset_platform_index();

// Who is told of each build and of each refresh that found nothing noted;
// either may be null. Only the check of test programs sets one.
struct PlatformIndexWatch {
    void (*built)() = nullptr;
    void (*unchanged)() = nullptr;
};
void watch_platform_index(PlatformIndexWatch watch);
