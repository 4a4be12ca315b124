// sound.cfg: "effects" and "music", each followed by its volume.
#include "audio/sound_settings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/numbers.h"
#include "base/regular_file.h"
#include "input/tokens.h"

namespace {

// A value that is no number leaves the volume as it was.
void read_volume(std::FILE* file, int32_t& volume)
{
    long double value = text_token_value(read_setting_token(file));
    if (std::isnan(value))
        return;
    value = value < 0 ? 0 : value > loudest_volume ? loudest_volume : value;
    volume = round_to_int32(value);
}

} // namespace

SoundVolumes load_sound_settings(const char* file_name)
{
    SoundVolumes volumes;
    std::FILE* file = open_regular_file(file_name, "r");
    if (file == nullptr)
        return volumes;
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end)) {
        std::string key = read_setting_token(file);
        if (key == "effects")
            read_volume(file, volumes.effects);
        else if (key == "music")
            read_volume(file, volumes.music);
    }
    std::fclose(file);
    return volumes;
}
