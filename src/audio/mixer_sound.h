// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file made ready for the open mixer: read by our WAV reader,
// converted to the mixer's own rate, format and channels, and lent to
// SDL_mixer from a buffer we keep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "audio/wave_file.h"

struct MixerSound {
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> samples;  // what the chunk plays: it never owns them
};

// The wave's frames at rate, in an SDL audio format (8 or 16 bits, either
// sign and byte order) and channels; empty for a format of other sizes. The
// rate changes by straight lines between neighbouring frames; two channels
// into one are their mean, one into more is the same in each.
std::vector<uint8_t> mixer_samples(const Wave& wave, int32_t rate, uint16_t format, int32_t channels);

// The sound file in the open mixer's format, or in one line why not (sound
// is then left empty).
std::string load_mixer_sound(const char* file_name, MixerSound& sound);

// Gives the chunk and its samples back; no channel may be playing it.
void free_mixer_sound(MixerSound& sound);
