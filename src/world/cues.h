// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's cues: what happened, noted by gameplay and the driver, read by
// the sounds and the replay runner. Plain data; nothing reads it back into the world.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class Cue : int32_t {
    fired,            // the player let a bullet go
    struck_enemy,     // a bullet struck an enemy
    struck_platform,  // a bullet struck a platform
    burst,            // an enemy's hit points ran out
    hurt,             // an enemy touched the player
    jumped,
    landed,
    game_over,        // the hit that emptied the health bar
    left_title,
    level_clear,      // a run with a goal reached it (run.cfg)
};

inline constexpr int32_t cue_kinds = 10;

// Each cue's name: the replay's column and the stem of its sound's file.
inline constexpr std::array<std::string_view, cue_kinds> cue_names{
    "fire", "strike", "thud", "burst", "hurt", "jump", "land", "game-over", "start", "clear",
};

// How often each cue happened since the driver last cleared the table.
extern std::array<int32_t, cue_kinds> cues;

inline void note_cue(Cue cue) { ++cues[static_cast<std::size_t>(cue)]; }
inline int32_t cue_count(Cue cue) { return cues[static_cast<std::size_t>(cue)]; }

// Every count back to 0: at the start of each frame, and as at process start.
void reset_cues();
