// SPDX-License-Identifier: GPL-3.0-or-later
// Our own reading of WAV files: the game reads its sound files itself and
// hands the mixer only samples it decoded, so no file's bytes reach a parser
// of SDL's. Plain PCM only, as our synthesizer writes and as a player may
// drop in: 8 or 16 bits, mono or stereo, 8000 to 48000 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The largest sound file read: the music loop is a tenth of it.
inline constexpr std::size_t largest_sound_file = 4 * 1024 * 1024;

inline constexpr int32_t lowest_wave_rate = 8000;
inline constexpr int32_t highest_wave_rate = 48000;

struct Wave {
    int32_t rate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved frames, never empty
};

// The sound in a WAV file's bytes, or in one line what keeps it from being
// read (the wave is then left as it was). Every chunk, the RIFF one too, must
// lie inside the bytes; the sound is the first data chunk after the format.
std::string read_wave(std::span<const unsigned char> bytes, Wave& wave);

// The same for a file, read only when it is a regular file no larger than
// largest_sound_file, and never read further than that.
std::string read_wave_file(const char* file_name, Wave& wave);
