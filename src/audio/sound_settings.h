// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg: the effects' and the music's volume, 0 (off) to 10 (full), read
// with the game's token reader like config.cfg: a key, then its value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t loudest_volume = 10;

struct SoundVolumes {
    int32_t effects = loudest_volume;
    int32_t music = loudest_volume;
};

// sound.cfg's keys, read and written from this one table.
struct SoundKey {
    std::string_view name;
    int32_t SoundVolumes::*volume;
};
inline constexpr std::array<SoundKey, 2> sound_keys{{
    {"effects", &SoundVolumes::effects},
    {"music", &SoundVolumes::music},
}};

// The volumes in file_name; a key it lacks, or a file that is missing or no
// file at all, keeps that volume full. Values outside 0..10 are brought inside.
SoundVolumes load_sound_settings(const char* file_name);

// sound.cfg's text for volumes, made from old_text (what the file holds now)
// with its other lines kept in place (settings_text.h).
std::string sound_settings_text(std::string_view old_text, const SoundVolumes& volumes);
