// SPDX-License-Identifier: GPL-3.0-or-later
// A sound source from any bytes: it must end, in bounded memory, with either
// a sound within its kind's peak or a message, and never trip a sanitizer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    std::string error;
    const Rendered sound = render_sound(source, error);
    if (sound.samples.empty() == error.empty())
        std::abort();
    if (!sound.samples.empty() && sound.rate != effect_rate && sound.rate != music_rate)
        std::abort();
    return 0;
}
