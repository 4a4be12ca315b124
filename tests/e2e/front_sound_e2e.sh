# SPDX-License-Identifier: GPL-3.0-or-later
# The front end's sound through SDL's disk audio driver: its tune plays on
# the menu, the music volume turned down to 0 in Settings is heard at once
# (silence), and a step of the effects volume plays an effect to hear it by.
set -u
source "$(dirname "$0")/lib.sh"
E2E_PROGRAM=$E2E_BUILD_DIR/ledgeshot
export XDG_DATA_HOME=$E2E_TMP/data
export TMPDIR=$E2E_TMP/tmp
mkdir -p "$TMPDIR"

start_xvfb
xdotool mousemove 630 470
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$E2E_TMP/audio.raw
sdl_version=$("$E2E_BUILD_DIR/tests/replay/ledgeshot-replay" --sdl-version) || fail "no SDL version"
if [ "${sdl_version##*.}" -lt 50 ]; then  # see sound_e2e.sh on the device's format
    export SDL_DISKAUDIODELAY=23
    per_second=22050
else
    unset SDL_DISKAUDIODELAY
    per_second=88200
fi

start_game "$E2E_TMP"
focus_game
sleep 2
press Home Down Down Down Down Return  # Settings
sleep 0.5
press Down Down                        # Music volume
for step in 1 2 3 4 5 6 7 8 9 10; do press Left; done
sleep 1.5
press Up Left                          # Effects volume, one step down
sleep 1
press Escape Down Return               # the changes not saved: go back without them
press End Return 2>/dev/null           # Quit
[ "$(wait_game 20)" = 0 ] || fail "Quit did not end the front end with 0: $(game_output)"
[ -s "$E2E_TMP/audio.raw" ] || fail "the disk driver wrote nothing"

# Tenths of a second as loud (RMS over 300 of 32767) or quiet; the order of
# what was heard: the tune, a silence of at least a second, then the effect.
heard=$(od -An -v -td2 -w2 "$E2E_TMP/audio.raw" | awk -v tenth=$((per_second / 10)) '
    { sum += $1 * $1; if (++n == tenth) { printf "%s", (sqrt(sum / n) > 300 ? "L" : "q"); sum = n = 0 } }')
echo "tenths of a second, L loud, q quiet: $heard"
[[ $heard =~ L{10,}q{10,}L ]] || fail "not the tune, then silence, then the effect"
echo "PASS"
