// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg and sound.cfg for the front end's Settings page.
#include "front_settings.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "driver/video_settings.h"
#include "input/tokens.h"
#include "safe_file.h"

namespace {

// The flag keys the game knows, with their flags; written back as read.
struct FlagKey {
    std::string_view key;
    uint32_t flag;
};
constexpr std::array<FlagKey, 5> flag_keys{{{"sdl_hwsurface", SDL_HWSURFACE},
                                            {"sdl_doublebuf", SDL_DOUBLEBUF},
                                            {"sdl_fullscreen", SDL_FULLSCREEN},
                                            {"sdl_hwaccel", SDL_HWACCEL},
                                            {"sdl_hwpalette", SDL_HWPALETTE}}};

// The size the game is drawn at, and the largest window scale offered.
constexpr WindowSize made_size{640, 480};
constexpr int32_t largest_offered_scale = 3;

std::string choice_text(const VideoChoice& choice)
{
    std::string text = "xres," + std::to_string(choice.size.width) + "\nyres," + std::to_string(choice.size.height)
                       + "\ndepth," + std::to_string(choice.depth) + "\n";
    for (const FlagKey& flag : flag_keys)
        if (choice.flags & flag.flag)
            text += std::string(flag.key) + "\n";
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
    const std::string text = choice_text(choice);
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    const auto check = [&](const std::string& written) -> std::string {
        return same_choice(read_video_choice(written), choice) ? "" : written + ": the game would read other settings";
    };
    return write_file_safely(file, write, {}, check);
}

WindowShown read_window_shown(const VideoChoice& video, const std::string& window_file)
{
    return {video.size, video.full_screen(), load_window_scale(window_file.c_str()).value_or(WindowScale{})};
}

std::vector<WindowShown> window_offers(const WindowShown& current, WindowSize desktop)
{
    std::vector<WindowShown> offers;
    for (int32_t times = 1; times <= largest_offered_scale; ++times)
        if (times == 1 || (made_size.width * times <= desktop.width && made_size.height * times <= desktop.height))
            offers.push_back({made_size, false, {times, false}});
    offers.push_back({made_size, false, {1, true}});
    if (std::find(offers.begin(), offers.end(), current) == offers.end())
        offers.insert(offers.begin(), current);
    return offers;
}

bool offered_by_us(const WindowShown& shown)
{
    return shown.size == made_size && !shown.mode_full_screen
           && (shown.scale.full_screen || shown.scale.times <= largest_offered_scale);
}

std::string window_label(const WindowShown& shown)
{
    const std::string size = std::to_string(shown.size.width) + " x " + std::to_string(shown.size.height);
    if (!offered_by_us(shown))
        return size + (shown.mode_full_screen ? " full screen" : "") + " (config.cfg)";
    if (shown.scale.full_screen)
        return "full screen";
    return size + (shown.scale.times > 1 ? " at " + std::to_string(shown.scale.times) + "x" : "");
}

std::string write_window_scale(const std::string& file, const WindowScale& scale)
{
    // The player's other lines stay: the old file is read, up to the size
    // the game reads.
    constexpr uint64_t largest_window_file = optional_settings_limit;
    std::string old_text;
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (std::string problem = open_regular_file(file, in, bytes); !problem.empty()) {
        if (!check_regular_file(file, true).empty())
            return problem;
    } else {
        old_text.resize(std::min(bytes, largest_window_file) + 1);
        old_text.resize(std::fread(old_text.data(), 1, old_text.size(), in));
        const bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed || old_text.size() > largest_window_file)
            return file + ": cannot be read whole";
    }
    const std::string text = window_scale_text(old_text, scale);
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    const auto check = [&](const std::string& written) -> std::string {
        return load_window_scale(written.c_str()) == scale ? "" : written + ": the game would read another scale";
    };
    return write_file_safely(file, write, {}, check);
}

std::string write_sound_volumes(const std::string& file, const SoundVolumes& volumes)
{
    const std::string text = "effects," + std::to_string(volumes.effects) + "\nmusic," + std::to_string(volumes.music)
                             + "\n";
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    const auto check = [&](const std::string& written) -> std::string {
        const SoundVolumes read = load_sound_settings(written.c_str());
        return read.effects == volumes.effects && read.music == volumes.music
                   ? ""
                   : written + ": the game would read other volumes";
    };
    return write_file_safely(file, write, {}, check);
}

int32_t stepped_volume(int32_t volume, int step)
{
    return std::clamp<int32_t>(volume + step, 0, loudest_volume);
}
