# SPDX-License-Identifier: GPL-3.0-or-later
# Listens to the mix a player hears with the default volumes: the first level
# played holding Fire, captured through SDL's disk audio driver three times
# (the whole mix, the effects alone, the music alone) and measured with
# ffmpeg's EBU R128 meter and sox. The mix is loud enough without clipping,
# and in the tune's own band (250-1000 Hz) the music holds its own against
# the effects. Prints the figures.
source "$(dirname "$0")/lib.sh"

seconds=10          # measured from the first sound on
band=250-1000       # Hz: where the tune's notes sit
read -r effects_volume music_volume < <(tr ',' ' ' <"$E2E_GAME_DIR/sound.cfg" | awk '
    $1 == "effects" { e = $2 } $1 == "music" { m = $2 } END { print e, m }')

start_xvfb
export SDL_AUDIODRIVER=disk
sdl_version=$("$E2E_BUILD_DIR/tests/replay/ledgeshot-replay" --sdl-version) || fail "no SDL version"
# The device's format: the classic library's is the mixer's own; sdl12-compat
# opens SDL2's at 44100 Hz stereo and converts (see sound_e2e.sh on the delay).
if [ "${sdl_version##*.}" -lt 50 ]; then
    export SDL_DISKAUDIODELAY=23
    format=(-r 22050 -c 1)
    ffmpeg_format=(-ar 22050 -ac 1)
else
    unset SDL_DISKAUDIODELAY
    format=(-r 44100 -c 2)
    ffmpeg_format=(-ar 44100 -ac 2)
fi

# Plays the level holding Fire with volumes $1 (effects) and $2 (music) into $3.
capture() {
    local dir code
    dir=$(copy_game_dir)
    printf 'effects,%s\nmusic,%s\n' "$1" "$2" >"$dir/sound.cfg"
    rm -f "$dir/sounds/menu-music.wav"  # the title's tune: every capture starts with the level
    export SDL_DISKAUDIOFILE=$3
    start_game "$dir"
    focus_game
    hold_key x
    leave_title
    sleep $((seconds + 2))
    release_key x
    code=$(quit_game)
    [ "$code" = 0 ] || fail "the game ended with $code: $(game_output)"
    [ -s "$3" ] || fail "the disk driver wrote nothing"
}

# The first $seconds from the first sound on, as a WAV for the meters.
measured_part() {
    sox -t raw -e signed -b 16 "${format[@]}" "$1" "$2" silence 1 1 0 trim 0 "$seconds"
}

capture "$effects_volume" "$music_volume" "$E2E_TMP/mix.raw"
capture "$effects_volume" 0 "$E2E_TMP/effects.raw"
capture 0 "$music_volume" "$E2E_TMP/music.raw"
for part in mix effects music; do
    measured_part "$E2E_TMP/$part.raw" "$E2E_TMP/$part.wav"
done

rms() { sox "$1" -n "${@:2}" stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'; }
loudness=$(ffmpeg -nostats -hide_banner -i "$E2E_TMP/mix.wav" -af ebur128 -f null - 2>&1 |
    awk '/Integrated loudness:/ { getline; print $2 }')
peak=$(sox "$E2E_TMP/mix.wav" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }')
clipped=$(od -An -v -td2 -w2 "$E2E_TMP/mix.raw" | awk '$1 >= 32767 || $1 <= -32768 { n++ } END { print n + 0 }')
effects_band=$(rms "$E2E_TMP/effects.wav" sinc "$band")
music_band=$(rms "$E2E_TMP/music.wav" sinc "$band")
echo "SDL $sdl_version, volumes effects $effects_volume music $music_volume, ${seconds} s holding Fire:"
echo "  mix: $loudness LUFS integrated, RMS $(rms "$E2E_TMP/mix.wav") dBFS, peak $peak dBFS, $clipped clipped samples"
echo "  effects alone: RMS $(rms "$E2E_TMP/effects.wav") dBFS, $effects_band dBFS in $band Hz"
echo "  music alone:   RMS $(rms "$E2E_TMP/music.wav") dBFS, $music_band dBFS in $band Hz"

awk -v l="$loudness" 'BEGIN { exit !(l >= -18 && l <= -14) }' || fail "the mix is at $loudness LUFS, not -18 to -14"
[ "$clipped" = 0 ] || fail "$clipped samples clipped"
awk -v e="$effects_band" -v m="$music_band" 'BEGIN { d = e - m; exit !(d <= 3 && d >= -3) }' ||
    fail "in $band Hz the effects are at $effects_band dBFS and the music at $music_band"
echo "PASS"
