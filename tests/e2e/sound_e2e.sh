# SPDX-License-Identifier: GPL-3.0-or-later
# Listens to the game through SDL's disk audio driver, which writes what would
# be heard to a file: the title is silent, leaving it is heard at once, and a
# shot is heard within two frames of the frame that fires it.
# With Fire held from the title, the first shot falls on the main loop's
# first input tick: the second pass of frame 5, four frame periods after the
# title's sound.
source "$(dirname "$0")/lib.sh"

title_seconds=1
title_pitch=600       # Hz: the title's sound below, a square wave

start_xvfb
dir=$(copy_game_dir)
# Only two sounds, the title's cut short, so whatever else is heard is a fault.
find "$dir/sounds" -type f ! -name fire.wav -delete
printf 'wave square\nlength 0.02\nattack 0.001\nrelease 0.01\npitch %s %s\npeak -3\n' "$title_pitch" "$title_pitch" >"$E2E_TMP/start.sound"
"$E2E_BUILD_DIR/ledgeshot-sound" "$dir/sounds" "$E2E_TMP/start.sound" || fail "cannot render the test's sound"
printf 'effects,10\nmusic,0\n' >"$dir/sound.cfg"

# The disk driver writes one device buffer, then waits SDL_DISKAUDIODELAY ms.
# The classic library's device is the mixer's own (512 samples at 22050 Hz
# mono, 23 ms) and it waits 150 ms unless told, so it is told one buffer's
# length. sdl12-compat opens SDL2's device at no less than 44100 Hz stereo and
# converts; SDL2 waits its own buffer's length unless told, so it is not told.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
sdl_version=$("$E2E_BUILD_DIR/tests/replay/ledgeshot-replay" --sdl-version) || fail "no SDL version"
if [ "${sdl_version##*.}" -lt 50 ]; then  # sdl12-compat counts from 1.2.50
    export SDL_DISKAUDIODELAY=23
else
    unset SDL_DISKAUDIODELAY
fi
start_game "$dir"
focus_game
sleep "$title_seconds"
hold_key x
leave_title
sleep 0.5
release_key x
code=$(quit_game)
[ "$code" = 0 ] || fail "the game ended with $code: $(game_output)"
[ -s "$E2E_TMP/audio.raw" ] || fail "the disk driver wrote nothing"

# The file is in the device's format, which differs by library: its values
# per second of sound come from the title's sound, whose pitch is known.
# Onsets: the first sound value, and the first after a gap of silence longer
# than the title's sound (45 ms).
read -r per_second start fire < <(od -An -v -td2 -w2 "$E2E_TMP/audio.raw" | awk -v pitch=$title_pitch '
    { v[NR] = $1 }
    $1 != 0 && start == "" { start = NR }
    END {
        if (start == "") { print 0, -1, -1; exit }
        # Half periods of the square wave, crossing a quarter of its height;
        # its first 2000 values hold its peak and nothing else at either format.
        for (i = start; i < start + 2000 && i <= NR; i++) {
            a = v[i] < 0 ? -v[i] : v[i]
            if (a > peak) peak = a
        }
        for (i = start; i <= NR && n < 14; i++) {
            if (v[i] > peak / 4 && side != 1) { side = 1; cross[++n] = i }
            if (v[i] < -peak / 4 && side != -1) { side = -1; cross[++n] = i }
        }
        per_second = n < 14 ? 0 : int((cross[14] - cross[2]) * pitch / 6 + 0.5)
        gap = per_second * 45 / 1000
        for (i = start; i <= NR; i++) if (v[i] != 0) {
            if (i - last > gap && last != "") { fire = i; break }
            last = i
        }
        print per_second, start - 1, (fire == "" ? -1 : fire - 1)
    }')
[ "$start" -ge 0 ] || fail "nothing was heard"
(( per_second > 0 )) || fail "the title's sound is not the square wave it was given"
frame_samples=$((per_second * 33 / 1000))
shot_after=$((4 * frame_samples))
# The title, where nothing happens, is silent.
(( start >= per_second * title_seconds / 2 )) || fail "only $start silent samples before leaving the title"
[ "$fire" -ge 0 ] || fail "no shot was heard"
late=$((fire - start - shot_after))
echo "SDL $sdl_version, $per_second values a second: title sound at $start, shot at $fire: $late from its frame (two frames: $((2 * frame_samples)))"
(( late > -2 * frame_samples && late < 2 * frame_samples )) || fail "the shot was heard $late values off its frame"
echo "PASS"
