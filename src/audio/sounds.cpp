// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sound files and playing the frame's cues through SDL_mixer.
// Channel 0 is the music's; the effects share the three others, the channels
// giving way in turn when all are busy. Only calls the browser's SDL_mixer has too.
#include "audio/sounds.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/sound_levels.h"
#include "audio/sound_settings.h"
#include "audio/wave_check.h"
#include "base/regular_file.h"
#include "world/cues.h"

namespace {

constexpr int music_channel = 0;
constexpr int effect_channels = 3;
constexpr int loop_for_ever = -1;

// The mix never clips: effects peak at -1 dBFS and music at -15 dBFS in their
// files, so three effects at 38/128 and the music at full come to 0.97 at most.
constexpr int effect_gain = 38;
constexpr int music_gain = MIX_MAX_VOLUME;

constexpr char level_music[] = "level-music";
constexpr char game_over_music[] = "game-over-music";

bool opened = false;
std::array<Mix_Chunk*, cue_kinds> effects{};
Mix_Chunk* level_loop = nullptr;
Mix_Chunk* game_over_phrase = nullptr;
// What each channel was last given, and the effect channel started longest ago.
std::array<Mix_Chunk*, 1 + effect_channels> channel_sound{};
int oldest_effect_channel = 1;

std::string sound_path(const char* stem)
{
    return std::string(sounds_folder) + "/" + stem + ".wav";
}

// Any file that is missing, no regular file, too large or not a plain WAV is
// left out, and its sound is simply not heard.
Mix_Chunk* load_sound(const std::string& path)
{
    std::FILE* file = open_regular_file(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    std::vector<unsigned char> bytes(largest_sound_file + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    if (!plausible_wave(bytes))
        return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

bool is_folder(const char* name)
{
    struct stat info {};
    return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

int scaled(int32_t volume, int gain) { return volume * gain / loudest_volume; }

void play_effect(Cue cue)
{
    Mix_Chunk* chunk = effects[static_cast<std::size_t>(cue)];
    if (chunk == nullptr)
        return;
    if (cue == Cue::hurt) {
        for (int channel = 1; channel <= effect_channels; ++channel)
            if (Mix_Playing(channel) != 0 && channel_sound[channel] == chunk)
                return;
    }
    // A free channel, or else each busy one gives way in turn.
    int channel = oldest_effect_channel;
    for (int free = 1; free <= effect_channels; ++free)
        if (Mix_Playing(free) == 0) {
            channel = free;
            break;
        }
    if (channel == oldest_effect_channel)
        oldest_effect_channel = oldest_effect_channel % effect_channels + 1;
    channel_sound[channel] = chunk;
    Mix_PlayChannel(channel, chunk, 0);
}

void play_music(Mix_Chunk* chunk, int loops)
{
    Mix_HaltChannel(music_channel);
    if (chunk != nullptr)
        Mix_PlayChannel(music_channel, chunk, loops);
}

} // namespace

bool start_sounds()
{
    if (!is_folder(sounds_folder))
        return false;
    const SoundVolumes volumes = load_sound_settings(sound_settings_file);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(mixer_rate, AUDIO_S16SYS, 1, mixer_buffer_samples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    opened = true;
    Mix_AllocateChannels(1 + effect_channels);
    Mix_ReserveChannels(1);
    Mix_Volume(music_channel, scaled(volumes.music, music_gain));
    for (int channel = 1; channel <= effect_channels; ++channel)
        Mix_Volume(channel, scaled(volumes.effects, effect_gain));
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        effects[kind] = load_sound(sound_path(std::string(cue_names[kind]).c_str()));
    level_loop = load_sound(sound_path(level_music));
    game_over_phrase = load_sound(sound_path(game_over_music));
    return true;
}

void play_cues()
{
    if (!opened)
        return;
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        if (cues[kind] > 0 && static_cast<Cue>(kind) != Cue::level_clear)
            play_effect(static_cast<Cue>(kind));
    if (cue_count(Cue::left_title) > 0)
        play_music(level_loop, loop_for_ever);
    if (cue_count(Cue::game_over) > 0)
        play_music(game_over_phrase, 0);
    // The level-clear jingle takes the music's place, as the game-over phrase does.
    if (cue_count(Cue::level_clear) > 0)
        play_music(effects[static_cast<std::size_t>(Cue::level_clear)], 0);
}

void reset_sounds()
{
    if (opened) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : effects)
            Mix_FreeChunk(chunk);
        Mix_FreeChunk(level_loop);
        Mix_FreeChunk(game_over_phrase);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    opened = false;
    effects = {};
    level_loop = nullptr;
    game_over_phrase = nullptr;
    channel_sound = {};
    oldest_effect_channel = 1;
}
