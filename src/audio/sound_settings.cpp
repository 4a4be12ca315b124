// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg: "effects" and "music", each followed by its volume.
#include "audio/sound_settings.h"

#include <cstdio>
#include <string>

#include "input/tokens.h"

SoundVolumes load_sound_settings(const char* file_name)
{
    SoundVolumes volumes;
    std::FILE* file = open_optional_settings(file_name);
    if (file == nullptr)
        return volumes;
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end)) {
        std::string key = read_setting_token(file);
        if (key == "effects")
            read_setting_number(file, loudest_volume, volumes.effects);
        else if (key == "music")
            read_setting_number(file, loudest_volume, volumes.music);
    }
    std::fclose(file);
    return volumes;
}
