// SPDX-License-Identifier: GPL-3.0-or-later
// window.cfg: one key, "scale", followed by a number of times or "full".
#include "driver/window_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/numbers.h"
#include "input/tokens.h"

namespace {

// Turns the window.cfg text into a WindowScale and back, and works out the largest whole scale for
// a given area. Reading and writing share one key and one word table, so a word written here is
// read back as the same choice.
constexpr std::string_view scale_key = "scale";

// The values that are words; any other value is read as a number of times.
struct ScaleWord {
    std::string_view word;
    WindowScale scale;
};
constexpr std::array<ScaleWord, 1> scale_words{{{"full", {1, true}}}};

// Words are tried before numbers; a number outside 1 to largest_window_scale gives nothing, so 9
// is refused rather than cut to 8.
std::optional<WindowScale> scale_value(const std::string& token)
{
    for (const ScaleWord& word : scale_words)
        if (token == word.word)
            return word.scale;
    const int32_t times = round_to_int32(text_token_value(token));
    if (times < 1 || times > largest_window_scale)
        return std::nullopt;
    return WindowScale{times, false};
}

} // namespace

std::optional<WindowScale> load_window_scale(const char* file_name)
{
    std::FILE* file = open_optional_settings(file_name);
    if (file == nullptr)
        return std::nullopt;
    std::optional<WindowScale> scale;
    const long end = settings_file_end(file);
    // The last scale key wins, even when its value is refused, which clears an earlier good one.
    while (more_settings_to_read(file, end))
        if (read_setting_token(file) == scale_key)
            scale = scale_value(read_setting_token(file));
    std::fclose(file);
    return scale;
}

std::string window_scale_text(std::string_view old_text, const WindowScale& scale)
{
    std::string line_for_scale = std::string(scale_key) + "," + std::to_string(scale.times) + "\n";
    // Equality compares both members, so full screen is written as its word only when times is 1.
    for (const ScaleWord& word : scale_words)
        if (scale == word.scale)
            line_for_scale = std::string(scale_key) + "," + std::string(word.word) + "\n";
    std::string text;
    bool written = false;
    while (!old_text.empty()) {
        const size_t end = old_text.find('\n');
        const std::string_view line = old_text.substr(0, end);
        // Without a final newline, end + 1 would wrap to 0 and the loop would never finish.
        old_text.remove_prefix(end == std::string_view::npos ? old_text.size() : end + 1);
        // The key as the reader takes it: up to the first comma, trimmed of spaces, lowered.
        std::string_view key = line.substr(0, line.find(','));
        while (!key.empty() && key.front() == ' ')
            key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\r'))
            key.remove_suffix(1);
        // Only a line with exactly one comma is replaced: "scale,2" is, "scale,2,depth" stays.
        if (lower_case_ascii(key) != scale_key || line.find(',') == std::string_view::npos
            || line.find(',', line.find(',') + 1) != std::string_view::npos) {
            text += std::string(line) + "\n";
        } else if (!written) {
            text += line_for_scale;
            written = true;
        }
    }
    return written ? text : text + line_for_scale;
}

int32_t whole_scale_within(int32_t frame_w, int32_t frame_h, int32_t area_w, int32_t area_h)
{
    if (frame_w <= 0 || frame_h <= 0)
        return 1;
    // A 640x480 frame in 1920x1080 gives min(3, 2) = 2. A smaller area gives 0, raised to 1, so
    // callers must check the fit themselves, as scaled_mode does.
    return std::clamp(std::min(area_w / frame_w, area_h / frame_h), 1, largest_window_scale);
}
