// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg: "effects" and "music", each followed by its volume.
#include "audio/sound_settings.h"

#include <cstdio>
#include <vector>

#include "input/settings_text.h"
#include "input/tokens.h"

// Volumes start full, and only keys found in the file change them, so an early return still gives
// usable values.
SoundVolumes load_sound_settings(const char* file_name)
{
    SoundVolumes volumes;
    std::FILE* file = open_optional_settings(file_name);
    if (file == nullptr)
        return volumes;
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end)) {
        const std::string key = read_setting_token(file);
        // A token matching no key is passed over alone; whatever follows it is tried as a key
        // next.
        for (const SoundKey& sound_key : sound_keys)
            if (key == sound_key.name)
                read_setting_number(file, loudest_volume, volumes.*sound_key.volume);
    }
    std::fclose(file);
    return volumes;
}

std::string sound_settings_text(std::string_view old_text, const SoundVolumes& volumes)
{
    std::vector<SettingEntry> entries;
    // Going through the same table as the reader means a key added there is both loaded and saved.
    for (const SoundKey& key : sound_keys)
        entries.push_back({key.name, true, volumes.*key.volume, {}});
    return rewritten_settings(old_text, entries);
}
