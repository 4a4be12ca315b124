// SPDX-License-Identifier: GPL-3.0-or-later
// The sound synthesizer: text sources of effects and music to 16-bit mono
// PCM, the same bytes from the same source on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int effect_rate = 22050;
inline constexpr int music_rate = 11025;  // half the mixer's rate: half the file, and an exact doubling

// Where an effect's source says the centre of its energy lies, in Hz; 0 to 0 when it says nothing.
struct Band {
    double low = 0;
    double high = 0;
};

struct Rendered {
    int rate = 0;
    std::vector<int16_t> samples;
    Band band;
};

// Renders a source's text; on a fault, empty samples and a message naming the line.
Rendered render_sound(const std::string& source, std::string& error);

// A RIFF WAVE file of the samples.
std::vector<unsigned char> wave_file(const Rendered& sound);
