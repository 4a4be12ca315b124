// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg from any bytes: it must end, keep both volumes in 0..10, be
// rewritten as the front end saves it, and never trip a sanitizer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/sound_settings.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("sound") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    const SoundVolumes v = load_sound_settings(file_name.c_str());
    std::remove(file_name.c_str());
    if (v.effects < 0 || v.effects > loudest_volume || v.music < 0 || v.music > loudest_volume)
        std::abort();
    sound_settings_text(std::string(reinterpret_cast<const char*>(data), size), {v.music, v.effects});
    return 0;
}
