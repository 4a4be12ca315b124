// SPDX-License-Identifier: GPL-3.0-or-later
// The optional sounds: started only when the game folder has a sounds/
// folder, and then turning each frame's cues into effects and music.
// Without it, or when any step fails, the game is silent and plays on.
#pragma once

#include <cstdint>
#include <string>

#include "audio/sound_settings.h"

inline constexpr char sounds_folder[] = "sounds";
inline constexpr char sound_settings_file[] = "sound.cfg";
// sounds/level-music.wav loops through a level; a run of a level whose
// scenery has a tune of its own (sounds/music-NAME.wav) gets that one there.
inline constexpr char level_music[] = "level-music";
inline constexpr char scenery_music_prefix[] = "music-";

// The mixer's format. A buffer of 512 samples at 22050 Hz is 23 ms, so an
// effect starts within one frame of the cue that asked for it.
inline constexpr int mixer_rate = 22050;
inline constexpr int mixer_buffer_samples = 512;

// sound.cfg, the audio subsystem, the mixer and every sound file, when the
// folder has sounds/; nothing at all when it does not. True when the mixer opened.
bool start_sounds();

// The frame's cues into sound: each effect at most once a frame, the player's
// hurt never over itself, the level's loop after the title (which has the
// menu's tune), the game-over phrase and then the menu's tune again.
void play_cues();

// For the front end: the mixer as start_sounds opens it, but from `folder`,
// playing its menu tune (sounds/menu-music.wav) round and round. False, and
// silence, when the folder has no sounds/ or there is no sound device.
bool start_menu_music(const std::string& folder);

// The volumes heard at once, as the player changes them; with
// `preview_effect`, an effect plays at the new effects volume.
void set_volumes(SoundVolumes volumes, bool preview_effect);

// The mixer closed and every sound forgotten, as a new process has it.
void reset_sounds();
