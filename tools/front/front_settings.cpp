// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg and sound.cfg for the front end's Settings page.
#include "front_settings.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "driver/video_settings.h"
#include "safe_file.h"

namespace {

// Larger than any settings file a player writes by hand; a larger one is
// left alone rather than read whole to keep its other lines.
constexpr uint64_t largest_settings_bytes = 1 << 20;

// Window sizes offered besides the screen's modes, as far as the screen holds them.
constexpr std::array<WindowSize, 9> common_sizes{
    {{320, 240}, {400, 300}, {512, 384}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}}};

// What the file holds now, whose lines the new text keeps; empty for a
// missing file. Empty when fine, else what went wrong.
std::string read_old_text(const std::string& file, std::string& text)
{
    text.clear();
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (std::string problem = open_regular_file(file, in, bytes); !problem.empty())
        return check_regular_file(file, true).empty() ? "" : problem;
    if (bytes > largest_settings_bytes) {
        std::fclose(in);
        return file + ": too large for a settings file";
    }
    std::vector<char> buffer(bytes + 1);
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || got > bytes)
        return file_error(file, failed ? "cannot be read" : "grew while it was read");
    text.assign(buffer.data(), got);
    return {};
}

// The file made again from what it holds, by new_text, written only when the
// game reads it back as meant (read_back says how it differs, empty when not).
std::string rewrite_settings(const std::string& file, const std::function<std::string(const std::string&)>& new_text,
                             const std::function<std::string(const std::string&)>& read_back)
{
    std::string old_text;
    if (std::string problem = read_old_text(file, old_text); !problem.empty())
        return problem;
    const std::string text = new_text(old_text);
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    return write_file_safely(file, write, {}, read_back);
}

std::string choice_text(const std::string& old_text, const VideoChoice& choice)
{
    video_width = choice.size.width;
    video_height = choice.size.height;
    video_depth = choice.depth;
    video_flags = choice.flags;
    std::string text = video_settings_text(old_text);
    reset_video_settings();
    return text;
}

bool same_choice(const VideoChoice& a, const VideoChoice& b)
{
    return a.size == b.size && a.depth == b.depth && a.flags == b.flags;
}

}  // namespace

bool VideoChoice::full_screen() const
{
    return (flags & SDL_FULLSCREEN) != 0;
}

void VideoChoice::set_full_screen(bool on)
{
    flags = on ? flags | SDL_FULLSCREEN : flags & ~static_cast<uint32_t>(SDL_FULLSCREEN);
}

VideoChoice read_video_choice(const std::string& file)
{
    reset_video_settings();
    load_video_settings(file.c_str());
    VideoChoice choice{{video_width, video_height}, video_depth, video_flags};
    reset_video_settings();
    return choice;
}

std::string write_video_choice(const std::string& file, const VideoChoice& choice)
{
    return rewrite_settings(
        file, [&](const std::string& old_text) { return choice_text(old_text, choice); },
        [&](const std::string& written) -> std::string {
            return same_choice(read_video_choice(written), choice) ? ""
                                                                   : written + ": the game would read other settings";
        });
}

std::vector<WindowSize> window_sizes(WindowSize current)
{
    std::vector<WindowSize> sizes;
    WindowSize largest{INT32_MAX, INT32_MAX};  // a driver that lists none takes any size
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN);
    if (modes != nullptr && modes != reinterpret_cast<SDL_Rect**>(-1)) {
        largest = {0, 0};
        for (int i = 0; modes[i] != nullptr; ++i) {
            sizes.push_back({modes[i]->w, modes[i]->h});
            largest = {std::max<int32_t>(largest.width, modes[i]->w), std::max<int32_t>(largest.height, modes[i]->h)};
        }
    }
    for (const WindowSize size : common_sizes)
        if (size.width <= largest.width && size.height <= largest.height)
            sizes.push_back(size);
    if (current.width > 0 && current.height > 0 && std::find(sizes.begin(), sizes.end(), current) == sizes.end())
        sizes.push_back(current);
    std::sort(sizes.begin(), sizes.end(),
              [](WindowSize a, WindowSize b) { return a.width != b.width ? a.width < b.width : a.height < b.height; });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::string size_label(WindowSize size)
{
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::string write_sound_volumes(const std::string& file, const SoundVolumes& volumes)
{
    return rewrite_settings(
        file, [&](const std::string& old_text) { return sound_settings_text(old_text, volumes); },
        [&](const std::string& written) -> std::string {
            const SoundVolumes read = load_sound_settings(written.c_str());
            return read.effects == volumes.effects && read.music == volumes.music
                       ? ""
                       : written + ": the game would read other volumes";
        });
}

int32_t stepped_volume(int32_t volume, int step)
{
    return std::clamp<int32_t>(volume + step, 0, loudest_volume);
}
