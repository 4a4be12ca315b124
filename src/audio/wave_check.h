// SPDX-License-Identifier: GPL-3.0-or-later
// A look at a sound file's bytes before SDL is given them: SDL trusts the
// lengths a WAV file states, so a lying header could make it ask for gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The largest sound file the game reads: the music loop is far smaller.
inline constexpr std::size_t largest_sound_file = 4 * 1024 * 1024;

// True for a RIFF WAVE of plain PCM (8 or 16 bits, 1 or 2 channels, 8000 to
// 48000 Hz) whose chunks all lie inside the bytes and whose sound is not empty.
bool plausible_wave(std::span<const unsigned char> bytes);
