#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the seed corpus of every fuzz target in OUT/TARGET from our own files:
# the default settings, the crafted replay levels and the default level, a
# few of the game's pictures and the pictures SDL cannot draw, and a few sounds.
#   fuzz/make_corpus.sh BUILD_DIR OUT
# BUILD_DIR is a plain build with ledgeshot-level and the game folder built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
build=$(cd "${1:?usage: make_corpus.sh BUILD_DIR OUT}" && pwd)
out=${2:?usage: make_corpus.sh BUILD_DIR OUT}
ledgeshot_level=$build/ledgeshot-level
game=$build/game

for target in tokens video_settings key_bindings level_file picture level_play level_text sound_settings sound_file pad_settings level_link sound_source window_scale run_file progress; do
    rm -rf "$out/${target}_fuzz"
    mkdir -p "$out/${target}_fuzz"
done

# Sounds: the default volumes, their corners, and the smallest of our sounds.
cp "$top/data/sound.cfg" "$out/sound_settings_fuzz/"
printf ' MUSIC ,&hA\neffects,-3,music,1e9,effects,&z' >"$out/sound_settings_fuzz/corners"
# The window: each kind of choice and its corners.
printf 'scale,3\n' >"$out/window_scale_fuzz/times"
printf ' SCALE ,Full\nscale,&h9,scale,0.5,scale' >"$out/window_scale_fuzz/corners"
# The pad: the default pad.cfg and its corners.
cp "$top/data/pad.cfg" "$out/pad_settings_fuzz/"
printf 'JUMP , Button 3\njump,hat 1 up\nfire,none\ndead_zone,&h7fff\nright,axis 255 -\nleft,button 999' >"$out/pad_settings_fuzz/corners"
# A run's goal and its result, and the front end's progress.
printf 'goal, 2440, 90, 48, 128\nresult, result.cfg\n' >"$out/run_file_fuzz/goal"
printf 'outcome, reached\nframes, 341\nscore, 90\nhealth, 15\nhits, 0\nshots, 40\ndestroyed, 3\nleft, 0\n' \
    >"$out/run_file_fuzz/result"
printf 'level, pack/01-first-steps, 341, 90, 0\nlevel, levels/mine, 1e9, -3, &h10\nlevel,,1' >"$out/progress_fuzz/levels"
for sound in land strike thud; do
    cp "$game/sounds/$sound.wav" "$out/sound_file_fuzz/"
done
# Sound sources: a few effects and the shortest score.
for source in land thud burst game-over-music; do
    cp "$top/data/sounds/$source.sound" "$out/sound_source_fuzz/"
done

# Settings: the defaults and the token rules' corners.
settings=("$top/data/config.cfg" "$top/data/input.cfg")
printf 'XRes , 640\n"yres",&h1E0\r\ndepth\t32\nsdl_fullscreen,sdl_doublebuf' >"$out/tokens_fuzz/mixed"
printf 'xres,65536\nyres,16384\ndepth,32\n' >"$out/video_settings_fuzz/oversized"
printf 'xres,1e3\nyres,&b101\ndepth,&o17,xres,"640"' >"$out/video_settings_fuzz/numbers"
printf '275 276,"122"\t120 99999999999999' >"$out/key_bindings_fuzz/mixed"
for target in tokens video_settings key_bindings; do
    cp "${settings[@]}" "$out/${target}_fuzz/"
done

# Levels: each crafted replay level and the default one, as text and as files.
levels=("$top/data/levels/map1.txt")
for replay in "$top"/tests/replay/*.replay; do
    [ -f "${replay%.replay}.txt" ] && levels+=("${replay%.replay}.txt")
done
for text in "${levels[@]}"; do
    name=$(basename "$text" .txt)
    map=$out/$name.map
    "$ledgeshot_level" build "$text" "$map" >/dev/null
    cp "$text" "$out/level_text_fuzz/$name.txt"
    head -c 2000 "$map" >"$out/level_file_fuzz/$name-start"
    # level_play: 16 platform and enemy slots, 10 masks, then keys a frame
    { head -c 1280 "$map"; head -c 400120 "$map" | tail -c 120; printf '\001\001\001\005\011\011\000\002\002\006\010\000'; } \
        >"$out/level_play_fuzz/$name"
    rm -f "$map"
done
cp "$game/map1.map" "$out/level_file_fuzz/default"

# Links: the default level's, and packed tables (first byte 1) reaching the
# first and the last mask slots.
{ printf '\000'; "$ledgeshot_level" link "$game/map1.map"; } >"$out/level_link_fuzz/default"
printf '\001\000\000\001\000\005\002\002' >"$out/level_link_fuzz/first-mask"
printf '\001\000\000\002\000\005\002\002\346\007\000' >"$out/level_link_fuzz/first-and-last-mask"

# Pictures: the smallest of the game's, in their formats, and the bad ones.
for picture in particle1 particle2 bullet1 0 plat4; do
    cp "$game/images/$picture.bmp" "$out/picture_fuzz/"
done
bash "$top/tests/support/bad_pictures.sh" "$out/picture_fuzz"
