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
#include "input/tokens.h"
#include "safe_file.h"

namespace {

// Larger than any settings file a player writes by hand; a larger one is
// left alone rather than read whole to keep its other lines.
constexpr uint64_t largest_settings_bytes = 1 << 20;

// The size the game is drawn at, and the largest window scale offered.
constexpr WindowSize made_size{640, 480};
// Three times the made size is 1920 by 1440.
constexpr int32_t largest_offered_scale = 3;

// What the file holds now, whose lines the new text keeps; empty for a
// missing file. Empty when fine, else what went wrong.
std::string read_old_text(const std::string& file, std::string& text)
{
    text.clear();
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    // When the file does not open, the second check tells a missing file, which is fine and leaves
    // the text empty, from one with a real problem, whose message is passed on.
    if (std::string problem = open_regular_file(file, in, bytes); !problem.empty())
        return check_regular_file(file, true).empty() ? "" : problem;
    if (bytes > largest_settings_bytes) {
        std::fclose(in);
        return file + ": too large for a settings file";
    }
    // One byte more than the size found at opening: if that byte gets filled, the file grew in the
    // meantime. It also gives an empty file a buffer.
    std::vector<char> buffer(bytes + 1);
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    // The error state belongs to the open file, so it is taken before closing.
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
    // A file that is there but cannot be read stops the save here, before anything is written, so
    // the player's other lines are not lost.
    if (std::string problem = read_old_text(file, old_text); !problem.empty())
        return problem;
    const std::string text = new_text(old_text);
    const auto write = [&](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    return write_file_safely(file, write, {}, read_back);
}

// video_settings_text is given only the old text; the choice reaches it through the shared video
// settings. They are set first and reset once the text is made, so the choice does not stay behind
// in them.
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
    // Only the full screen bit changes; the other flags the file gave are kept and written back.
    flags = on ? flags | SDL_FULLSCREEN : flags & ~static_cast<uint32_t>(SDL_FULLSCREEN);
}

VideoChoice read_video_choice(const std::string& file)
{
    // Reset before loading, so that a setting the file does not name has its default and not a
    // value from an earlier read. The choice copies the values before the second reset clears
    // them.
    reset_video_settings();
    load_video_settings(file.c_str());
    VideoChoice choice{{video_width, video_height}, video_depth, video_flags};
    reset_video_settings();
    return choice;
}

std::string write_video_choice(const std::string& file, const VideoChoice& choice)
{
    // The choice is turned into text and then read again through read_video_choice, the same way
    // the Settings page reads it, and any difference in size, depth or flags refuses the write.
    return rewrite_settings(
        file, [&](const std::string& old_text) { return choice_text(old_text, choice); },
        [&](const std::string& written) -> std::string {
            return same_choice(read_video_choice(written), choice) ? ""
                                                                   : written + ": the game would read other settings";
        });
}

WindowShown read_window_shown(const VideoChoice& video, const std::string& window_file)
{
    // Size and mode come from the video settings, the scale from a file of its own; when no scale
    // can be had from it, the default WindowScale stands in.
    return {video.size, video.full_screen(), load_window_scale(window_file.c_str()).value_or(WindowScale{})};
}

std::vector<WindowShown> window_offers(const WindowShown& current, WindowSize desktop)
{
    std::vector<WindowShown> offers;
    // On a desktop of 1600 by 1000, 1280 by 960 fits and 1920 by 1440 does not, so the scales
    // offered are 1 and 2. Scale 1 is offered even on a desktop too small for it, so there is
    // always a window to choose.
    for (int32_t times = 1; times <= largest_offered_scale; ++times)
        if (times == 1 || (made_size.width * times <= desktop.width && made_size.height * times <= desktop.height))
            offers.push_back({made_size, false, {times, false}});
    // This full screen is the scale's own setting; the video mode's full screen flag stays off in
    // every offer made here.
    offers.push_back({made_size, false, {1, true}});
    // A current setting that matches no offer, such as another size from a file edited by hand,
    // goes first, so the list always holds what is set now.
    if (std::find(offers.begin(), offers.end(), current) == offers.end())
        offers.insert(offers.begin(), current);
    return offers;
}

bool offered_by_us(const WindowShown& shown)
{
    // With the scale's full screen on, the number of times is not looked at. A scale of 3 counts
    // as ours even on a desktop where window_offers would leave it out.
    return shown.size == made_size && !shown.mode_full_screen
           && (shown.scale.full_screen || shown.scale.times <= largest_offered_scale);
}

std::string window_label(const WindowShown& shown)
{
    const std::string size = std::to_string(shown.size.width) + " x " + std::to_string(shown.size.height);
    // Settings outside our offers are named by their size and source, as in "800 x 600
    // (config.cfg)", before the plainer labels below are tried.
    if (!offered_by_us(shown))
        return size + (shown.mode_full_screen ? " full screen" : "") + " (config.cfg)";
    if (shown.scale.full_screen)
        return "full screen";
    // Scale 2 reads "640 x 480 at 2x" and scale 1 just "640 x 480"; the size shown is the one
    // drawn at, not the enlarged window's.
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
        // Room for one byte past the limit shows whether the file is longer than the limit; the
        // second resize cuts the text to what was really read. A file of exactly the limit passes,
        // while a longer one is refused below instead of being written back cut short.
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
        // The loaded scale is optional, and an empty one never equals the scale meant, so a file
        // the game could not read a scale from fails too.
        return load_window_scale(written.c_str()) == scale ? "" : written + ": the game would read another scale";
    };
    return write_file_safely(file, write, {}, check);
}

std::string write_sound_volumes(const std::string& file, const SoundVolumes& volumes)
{
    // Both volumes are written together and both must read back the same, otherwise the write is
    // refused with a message.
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
    // Stops at the ends instead of wrapping round as the menu's selection does: a step of -1 at 0
    // stays at 0, and a step of 1 at the loudest stays there.
    return std::clamp<int32_t>(volume + step, 0, loudest_volume);
}
