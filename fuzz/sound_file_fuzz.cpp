// SPDX-License-Identifier: GPL-3.0-or-later
// A sound file from any bytes: what the check lets through, SDL's WAV reader
// must read without tripping a sanitizer or asking for memory the file never had.
#include <cstdint>
#include <span>

#include <SDL.h>

#include "audio/wave_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!plausible_wave(std::span<const unsigned char>(data, size)))
        return 0;
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &format, &samples, &length) != nullptr)
        SDL_FreeWAV(samples);
    return 0;
}
