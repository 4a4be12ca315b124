// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg: the effects' and the music's volume, 0 (off) to 10 (full), read
// with the game's token reader like config.cfg: a key, then its value.
#pragma once

#include <cstdint>

inline constexpr int32_t loudest_volume = 10;

struct SoundVolumes {
    int32_t effects = loudest_volume;
    int32_t music = loudest_volume;
};

// The volumes in file_name; a key it lacks, or a file that is missing or no
// file at all, keeps that volume full. Values outside 0..10 are brought inside.
SoundVolumes load_sound_settings(const char* file_name);
