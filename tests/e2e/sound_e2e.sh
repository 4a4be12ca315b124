# Listens to the game through SDL's disk audio driver, which writes what would
# be heard to a file: the title is silent, leaving it is heard at once, and a
# shot is heard within two frames of the frame that fires it.
# With Fire held from the title, the first shot falls on the main loop's
# first input tick: the second pass of frame 5, four frame periods after the
# title's sound.
source "$(dirname "$0")/lib.sh"

rate=22050            # the mixer's rate, mono 16-bit
buffer_ms=23          # its buffer: 512 samples
frame_samples=$((rate * 33 / 1000))
shot_after=$((4 * frame_samples))
title_seconds=1

start_xvfb
dir=$(copy_game_dir)
# Only two sounds, the title's cut short, so whatever else is heard is a fault.
find "$dir/sounds" -type f ! -name fire.wav -delete
printf 'wave square\nlength 0.02\nattack 0.001\nrelease 0.01\npitch 600 600\npeak -3\n' >"$E2E_TMP/start.sound"
"$E2E_BUILD_DIR/ledgeshot-sound" "$dir/sounds" "$E2E_TMP/start.sound" || fail "cannot render the test's sound"
printf 'effects,10\nmusic,0\n' >"$dir/sound.cfg"

# The disk driver waits SDL_DISKAUDIODELAY between buffers: one buffer's
# length keeps its samples in step with the game's clock.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw" SDL_DISKAUDIODELAY=$buffer_ms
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

# Onsets: the first sound sample, and the first after a gap of silence longer
# than the title's sound.
read -r start fire silent_before < <(od -An -v -td2 -w2 "$E2E_TMP/audio.raw" | awk -v gap=1000 '
    $1 != 0 && start == "" { start = NR - 1; last = NR; next }
    $1 != 0 && start != "" && fire == "" && NR - last > gap { fire = NR - 1 }
    $1 != 0 { last = NR }
    END { print (start == "" ? -1 : start), (fire == "" ? -1 : fire), (start == "" ? NR : start) }')
[ "$start" -ge 0 ] || fail "nothing was heard"
# The title, where nothing happens, is silent.
(( silent_before >= rate * title_seconds / 2 )) || fail "only $silent_before silent samples before leaving the title"
[ "$fire" -ge 0 ] || fail "no shot was heard"
late=$((fire - start - shot_after))
echo "title sound at sample $start, shot at $fire: $late samples from its frame (two frames: $((2 * frame_samples)))"
(( late > -2 * frame_samples && late < 2 * frame_samples )) || fail "the shot was heard $late samples off its frame"
echo "PASS"
