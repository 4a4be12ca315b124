// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file from any bytes, through the game's own path: our WAV reader,
// the conversion to the mixer's format, then SDL_mixer playing it to the end
// on the disk audio driver, which mixes as fast as it can into /dev/null.
// The conversion to every other format a mixer may open in is tried too.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/mixer_sound.h"
#include "audio/sounds.h"
#include "fuzz_files.h"

namespace {

std::atomic<uint64_t> mixes{0};

void count_mix(void*, Uint8*, int)
{
    ++mixes;
}

void open_mixer()
{
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(mixer_rate, AUDIO_S16SYS, 1, mixer_buffer_samples) != 0)
        std::abort();
    Mix_SetPostMix(count_mix, nullptr);
}

// Plays the sound until it ends, or for as many mixes as it could last.
void play_through(const MixerSound& sound)
{
    const int channel = Mix_PlayChannel(-1, sound.chunk, 0);
    if (channel < 0)
        std::abort();
    const uint64_t most = mixes + sound.samples.size() / (2 * mixer_buffer_samples) + 4;
    while (Mix_Playing(channel) != 0 && mixes < most)
        SDL_Delay(0);
    Mix_HaltChannel(channel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool opened = (open_mixer(), true);
    static const std::string file_name = scratch_name("sound") + ".wav";
    (void)opened;
    if (!write_scratch(file_name, data, size))
        std::abort();
    MixerSound sound;
    if (load_mixer_sound(file_name.c_str(), sound).empty()) {
        play_through(sound);
        free_mixer_sound(sound);
        Wave wave;
        read_wave({data, size}, wave);
        for (uint16_t format : {AUDIO_U8, AUDIO_S8, AUDIO_U16MSB, AUDIO_S16MSB})
            mixer_samples(wave, 44100, format, 2);
    }
    return 0;
}
