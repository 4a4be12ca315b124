// SPDX-License-Identifier: GPL-3.0-or-later
// Opening SDL's audio with ALSA's error printing turned off and libpulse's
// stderr lines kept from the terminal.
#include "audio/quiet_device.h"

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifndef __EMSCRIPTEN__
void say_nothing(const char*, int, const char*, int, const char*, ...) {}

// SDL loads libasound itself, by the same name, so the handler set here is
// the one its ALSA driver meets. The library stays loaded for that.
void quiet_alsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (alsa == nullptr)
        return;
    if (auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set_handler(say_nothing);
}

// libpulse has no such handler: its lines go to stderr while the device is
// being opened, so stderr points at /dev/null meanwhile.
struct QuietStderr {
    int saved = -1;
    QuietStderr()
    {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0)
            return;
        std::fflush(stderr);
        saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved >= 0)
            dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
};
#else
void quiet_alsa() {}
struct QuietStderr {};
#endif

}  // namespace

bool open_sound_device(int rate, int buffer_samples)
{
    quiet_alsa();
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(rate, AUDIO_S16SYS, 1, buffer_samples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
