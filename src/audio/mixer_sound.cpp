// SPDX-License-Identifier: GPL-3.0-or-later
// Converting a wave we decoded to the mixer's format and lending it to SDL_mixer.
#include "audio/mixer_sound.h"

#include <algorithm>

#include "base/numbers.h"

namespace {

// SDL packs a sample format into one number: the low byte is the size in bits, and the flags above
// it give sign and byte order. AUDIO_S16MSB, 0x9010, is thus signed, big-endian and 16 bits.
constexpr uint16_t format_bits = 0x00ff;
constexpr uint16_t format_signed = 0x8000;
constexpr uint16_t format_big_endian = 0x1000;

// Channel c of frame k, as the output's channels take it from the wave's.
long double source_sample(const Wave& wave, std::size_t k, int32_t c, int32_t out_channels)
{
    const std::size_t frame = k * static_cast<std::size_t>(wave.channels);
    if (out_channels == 1 && wave.channels == 2)
        return (static_cast<long double>(wave.samples[frame]) + wave.samples[frame + 1]) / 2;
    // Samples lie interleaved, and the remainder wraps the outputs round the wave's channels: a
    // stereo wave into four outputs gives 0, 1, 0, 1.
    return wave.samples[frame + static_cast<std::size_t>(c % wave.channels)];
}

void put_sample(std::vector<uint8_t>& out, int32_t value, uint16_t format)
{
    const bool is_signed = (format & format_signed) != 0;
    if ((format & format_bits) == 8) {
        // The high byte alone is kept. Unsigned formats put silence at 128, so -32768 becomes 0
        // and 32767 becomes 255.
        out.push_back(static_cast<uint8_t>((value >> 8) + (is_signed ? 0 : 128)));
        return;
    }
    // Flipping the top bit moves silence to 0x8000 for unsigned formats: -32768 becomes 0.
    const uint16_t bits = static_cast<uint16_t>(static_cast<uint16_t>(value) ^ (is_signed ? 0 : 0x8000));
    const uint8_t low = static_cast<uint8_t>(bits);
    const uint8_t high = static_cast<uint8_t>(bits >> 8);
    if ((format & format_big_endian) != 0)
        out.insert(out.end(), {high, low});
    else
        out.insert(out.end(), {low, high});
}

}  // namespace

std::vector<uint8_t> mixer_samples(const Wave& wave, int32_t rate, uint16_t format, int32_t channels)
{
    const int32_t bits = format & format_bits;
    if ((bits != 8 && bits != 16) || channels < 1 || rate < 1 || wave.channels < 1 || wave.rate < 1)
        return {};
    const std::size_t in_frames = wave.samples.size() / static_cast<std::size_t>(wave.channels);
    if (in_frames == 0)
        return {};
    const uint64_t in_rate = static_cast<uint64_t>(wave.rate);
    const uint64_t out_rate = static_cast<uint64_t>(rate);
    // Rounded down, but at least one: a single frame going from 44100 to 22050 Hz would otherwise
    // come to none, and empty means failure to load_mixer_sound.
    const std::size_t out_frames = std::max<std::size_t>(1, in_frames * out_rate / in_rate);
    std::vector<uint8_t> out;
    out.reserve(out_frames * static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8));
    for (std::size_t i = 0; i < out_frames; ++i) {
        // The place is worked out afresh from i in whole numbers, so no rounding error builds up.
        // From 22050 to 44100 Hz, frame 3 gives 66150: k is 1 and along is 0.5.
        const uint64_t at = i * in_rate;
        const std::size_t k = at / out_rate;
        const long double along = static_cast<long double>(at % out_rate) / out_rate;
        // The last frame has no successor, so it is blended with itself rather than read past the
        // end.
        const std::size_t next = std::min(k + 1, in_frames - 1);
        for (int32_t c = 0; c < channels; ++c) {
            const long double a = source_sample(wave, k, c, channels);
            const long double b = source_sample(wave, next, c, channels);
            put_sample(out, round_to_int32(a + (b - a) * along), format);
        }
    }
    return out;
}

std::string load_mixer_sound(const char* file_name, MixerSound& sound)
{
    Wave wave;
    if (std::string problem = read_wave_file(file_name, wave); !problem.empty())
        return problem;
    int rate = 0;
    uint16_t format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0)
        return "the mixer is not open";
    std::vector<uint8_t> samples = mixer_samples(wave, rate, format, channels);
    if (samples.empty())
        return "the mixer plays a format of " + std::to_string(format & format_bits) + " bits";
    // The chunk only points into samples, so that buffer must outlive it and never be resized.
    // sound is filled in after the last check, so a failure leaves it untouched.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
    if (chunk == nullptr)
        return std::string("the mixer took no sound: ") + Mix_GetError();
    sound.chunk = chunk;
    sound.samples = std::move(samples);  // the buffer moves with the vector
    return {};
}

void free_mixer_sound(MixerSound& sound)
{
    // The chunk goes first, while the samples it points at still exist; the assignment then
    // releases them and nulls the pointer.
    Mix_FreeChunk(sound.chunk);
    sound = {};
}
