// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg is a free run of tokens: keys, three of which take the next token as
// their value, and anything else, which is skipped.
#include "driver/video_settings.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "base/numbers.h"
#include "base/regular_file.h"
#include "input/settings_text.h"
#include "input/tokens.h"

int32_t video_width = 0;
int32_t video_height = 0;
int32_t video_depth = 0;
uint32_t video_flags = 0;

void reset_video_settings()
{
    video_width = video_height = video_depth = 0;
    video_flags = 0;
}

namespace {

constexpr int64_t largest_pitch = std::numeric_limits<uint16_t>::max();
constexpr int64_t largest_pixel_bytes = 4;

int32_t next_value(std::FILE* file)
{
    return round_to_int32(text_token_value(read_setting_token(file)));
}

} // namespace

bool video_mode_fits(int32_t width, int32_t height, int32_t depth)
{
    if (width <= 0 || height <= 0)
        return true;  // SDL refuses these itself
    // A depth of 0 or less lets SDL take the display's, at most 4 bytes a pixel.
    const int64_t bytes_per_pixel = depth > 0 ? (int64_t{depth} + 7) / 8 : largest_pixel_bytes;
    const int64_t row = width * bytes_per_pixel;
    return row <= largest_pitch && row * height <= std::numeric_limits<int32_t>::max();
}

void load_video_settings()
{
    load_video_settings("config.cfg");
}

void load_video_settings(const char* file_name)
{
    std::FILE* file = open_regular_file(file_name, "r");
    if (file == nullptr)
        return;
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end)) {
        const std::string key = read_setting_token(file);
        for (const VideoKey& video_key : video_keys) {
            if (key != video_key.name)
                continue;
            if (video_key.value != nullptr)
                *video_key.value = next_value(file);
            else
                video_flags |= video_key.flag;
            break;
        }
    }
    std::fclose(file);
}

std::string video_settings_text(std::string_view old_text)
{
    std::vector<SettingEntry> entries;
    for (const VideoKey& key : video_keys) {
        if (key.value != nullptr)
            entries.push_back({key.name, true, *key.value, {}});
        else if (key.flag != 0)
            entries.push_back({key.name, false, 0, (video_flags & key.flag) != 0});
        else
            entries.push_back({key.name, false, 0, std::nullopt});  // a flag of 0 changes nothing
    }
    return rewritten_settings(old_text, entries);
}
