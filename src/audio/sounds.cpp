// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the sound files and playing the frame's cues through SDL_mixer.
// Channel 0 is the music's; the effects share the three others, the channels
// giving way in turn when all are busy; the front end plays its tune there
// too. Only calls the browser's SDL_mixer has too.
#include "audio/sounds.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/mixer_sound.h"
#include "audio/sound_levels.h"
#include "audio/quiet_device.h"
#include "audio/sound_settings.h"
#include "world/cues.h"

namespace {

constexpr int music_channel = 0;
constexpr int effect_channels = 3;
constexpr int loop_for_ever = -1;

// Loud enough to hear at an ordinary setting: about -17 LUFS with the default
// volumes, held Fire and the level's tune, the tune and the effects even in
// the tune's band (tests/e2e/sound_mix_e2e.sh measures both). The effects'
// sources keep their peaks well under the -1 dBFS they may reach, so a played
// mix stays under full scale; three loud ones on one sample over loud music
// could still touch it.
constexpr int effect_gain = 120;
constexpr int music_gain = MIX_MAX_VOLUME;

constexpr char game_over_music[] = "game-over-music";
constexpr char menu_music[] = "menu-music";

bool opened = false;
std::array<MixerSound, cue_kinds> effects{};
MixerSound level_loop;
MixerSound game_over_phrase;
MixerSound menu_tune;
bool game_over_heard = false;  // the game-over phrase started, the menu's tune not yet
// What each channel was last given, and the effect channel started longest ago.
std::array<Mix_Chunk*, 1 + effect_channels> channel_sound{};
int oldest_effect_channel = 1;

std::string sound_path(const char* stem)
{
    return std::string(sounds_folder) + "/" + stem + ".wav";
}

bool is_folder(const char* name)
{
    struct stat info {};
    return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_there(const char* name)
{
    struct stat info {};
    return lstat(name, &info) == 0;
}

// A file that is missing is not heard; one that is there but cannot be
// played is not heard either, and its line says why. `folder` is "" for the
// working folder, else ends in '/'.
void load_sound(const std::string& folder, const char* stem, MixerSound& sound)
{
    const std::string path = folder + sound_path(stem);
    const std::string problem = load_mixer_sound(path.c_str(), sound);
    if (!problem.empty() && is_there(path.c_str()))
        std::fprintf(stderr, "%s: left out: %s\n", path.c_str(), problem.c_str());
}

int scaled(int32_t volume, int gain) { return volume * gain / loudest_volume; }

void play_effect(Cue cue)
{
    Mix_Chunk* chunk = effects[static_cast<std::size_t>(cue)].chunk;
    if (chunk == nullptr)
        return;
    // One copy of a sound at a time: a repeat starts over on the channel
    // already playing it (the player's hurt is not even started over), so
    // held Fire never stacks shots on every channel.
    for (int channel = 1; channel <= effect_channels; ++channel)
        if (Mix_Playing(channel) != 0 && channel_sound[channel] == chunk) {
            if (cue != Cue::hurt)
                Mix_PlayChannel(channel, chunk, 0);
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

void set_channel_volumes(SoundVolumes volumes)
{
    Mix_Volume(music_channel, scaled(volumes.music, music_gain));
    for (int channel = 1; channel <= effect_channels; ++channel)
        Mix_Volume(channel, scaled(volumes.effects, effect_gain));
}

// The audio subsystem, the mixer and the effects' files under `folder`.
bool open_mixer(const std::string& folder, SoundVolumes volumes)
{
    if (!open_sound_device(mixer_rate, mixer_buffer_samples))
        return false;
    opened = true;
    Mix_AllocateChannels(1 + effect_channels);
    Mix_ReserveChannels(1);
    set_channel_volumes(volumes);
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        load_sound(folder, std::string(cue_names[kind]).c_str(), effects[kind]);
    return true;
}

} // namespace

bool start_sounds()
{
    if (!is_folder(sounds_folder))
        return false;
    // The one line a player sees of it; the front end's menu tune stays quiet
    // about it, as the game it starts will say so.
    if (!open_mixer("", load_sound_settings(sound_settings_file))) {
        std::fputs("no sound device: playing silent\n", stderr);
        return false;
    }
    load_sound("", level_music, level_loop);
    load_sound("", game_over_music, game_over_phrase);
    load_sound("", menu_music, menu_tune);
    play_music(menu_tune.chunk, loop_for_ever);  // over the title
    return true;
}

bool start_menu_music(const std::string& folder)
{
    const std::string sounds = folder + "/" + sounds_folder;
    const std::string settings = folder + "/" + sound_settings_file;
    if (!is_folder(sounds.c_str()) || !open_mixer(folder + "/", load_sound_settings(settings.c_str())))
        return false;
    load_sound(folder + "/", menu_music, menu_tune);
    play_music(menu_tune.chunk, loop_for_ever);
    return true;
}

void set_volumes(SoundVolumes volumes, bool preview_effect)
{
    if (!opened)
        return;
    set_channel_volumes(volumes);
    if (preview_effect)
        play_effect(Cue::jumped);
}

void play_cues()
{
    if (!opened)
        return;
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        if (cues[kind] > 0 && static_cast<Cue>(kind) != Cue::level_clear)
            play_effect(static_cast<Cue>(kind));
    if (cue_count(Cue::left_title) > 0)
        play_music(level_loop.chunk, loop_for_ever);
    if (cue_count(Cue::game_over) > 0) {
        play_music(game_over_phrase.chunk, 0);
        game_over_heard = true;
    }
    // Once the phrase has ended, the menu's tune again rather than silence.
    if (game_over_heard && Mix_Playing(music_channel) == 0) {
        play_music(menu_tune.chunk, loop_for_ever);
        game_over_heard = false;
    }
    // The level-clear jingle, when there is one, takes the music's place as the game-over phrase does.
    if (Mix_Chunk* jingle = effects[static_cast<std::size_t>(Cue::level_clear)].chunk;
        jingle != nullptr && cue_count(Cue::level_clear) > 0)
        play_music(jingle, 0);
}

void reset_sounds()
{
    if (opened) {
        Mix_HaltChannel(-1);
        for (MixerSound& sound : effects)
            free_mixer_sound(sound);
        free_mixer_sound(level_loop);
        free_mixer_sound(game_over_phrase);
        free_mixer_sound(menu_tune);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    opened = false;
    game_over_heard = false;
    channel_sound = {};
    oldest_effect_channel = 1;
}
