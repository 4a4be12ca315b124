// sound.cfg: "effects" and "music", each followed by its volume.
#include "audio/sound_settings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/numbers.h"
#include "base/regular_file.h"
#include "input/tokens.h"

namespace {

std::string next_key_token(std::FILE* file)
{
    std::string token = read_token(file, TokenMode::text);
    std::size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return lower_case_ascii(token.substr(first, token.find_last_not_of(' ') - first + 1));
}

// A value that is no number leaves the volume as it was.
void read_volume(std::FILE* file, int32_t& volume)
{
    long double value = text_token_value(next_key_token(file));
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
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    std::rewind(file);
    // Stops at the size the file had when opened and on any read error.
    while (!std::ferror(file) && !std::feof(file) && std::ftell(file) >= 0 && std::ftell(file) < end) {
        std::string key = next_key_token(file);
        if (key == "effects")
            read_volume(file, volumes.effects);
        else if (key == "music")
            read_volume(file, volumes.music);
    }
    std::fclose(file);
    return volumes;
}
