# SPDX-License-Identifier: GPL-3.0-or-later
# The game's flow as a new player meets it: the front end's Play starts
# First Steps in a folder made for the run (the level, run.cfg, sounds and
# settings), a run that lets go of the arrow to jump wherever it is stopped
# reaches the flag, the game ends by itself and the tally shows; Next starts
# the second level, and the disk audio driver hears it. progress.cfg keeps
# the first level over a restart of the front end, whose Play then goes on
# with the second; a death on a level of the player's own offers Try again,
# which plays it again.
set -u
source "$(dirname "$0")/lib.sh"
E2E_PROGRAM=$E2E_BUILD_DIR/ledgeshot
export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
pack=$E2E_BUILD_DIR/levels
export TMPDIR=$E2E_TMP/tmp  # where the front end makes each run's folder
mkdir -p "$TMPDIR"
# Every game the front end starts writes what it would play here (see sound_e2e.sh for the delay).
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$E2E_TMP/audio.raw"
sdl_version=$("$E2E_BUILD_DIR/tests/replay/ledgeshot-replay" --sdl-version) || fail "no SDL version"
if [ "${sdl_version##*.}" -lt 50 ]; then
    export SDL_DISKAUDIODELAY=23
else
    unset SDL_DISKAUDIODELAY
fi

start_xvfb
xdotool mousemove 630 470

front_pid=
front_window=
open_front() {
    start_game "$E2E_TMP"
    front_pid=$E2E_GAME_PID
    focus_game
    front_window=$E2E_WINDOW
}
# The game's window, opened by the front end, and the folder it plays in.
run_folder=
focus_played_game() {
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ledgeshot$' | head -n 1)
    [ -n "$window" ] || { screenshot "$E2E_TMP/no_game.png"; fail "no game window: $(game_output)"; }
    E2E_WINDOW=$window
    timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the game window did not take the focus"
    run_folder=$(ls -d "$TMPDIR"/ledgeshot-run-* 2>/dev/null | head -n 1)
    [ -n "$run_folder" ] || fail "the game is not in a folder made for its run"
}
game_window_gone() { [ "$(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null)" != Ledgeshot ]; }
back_to_front() {
    wait_until 30 game_window_gone || fail "the game did not end"
    game_ended && fail "the front end ended with the game: $(game_output)"
    E2E_GAME_PID=$front_pid
    focus_game
}
plays_pack_level() {  # plays_pack_level NAME: the run's level is the pack's NAME
    cmp -s "$run_folder/map1.map" "$pack/$1.map" || fail "the run's level is not $1"
    [ -s "$run_folder/run.cfg" ] || fail "the run has no run.cfg: $(ls "$run_folder")"
    [ -d "$run_folder/sounds" ] && [ -s "$run_folder/sound.cfg" ] && [ -s "$run_folder/pad.cfg" ] ||
        fail "the run lacks sounds, sound.cfg or pad.cfg: $(ls "$run_folder")"
}
# Holds Enter, which in a run leaves the title too, until the game has ended
# by itself (a death ends it a few seconds on); a press could come before
# the game looks.
enter_until_game_ends() {
    hold_key Return
    wait_until 60 game_window_gone || fail "the game did not end"
    xdotool keyup Return 2>/dev/null
}
heard_something() { od -An -v -td2 -w2 "$SDL_DISKAUDIOFILE" | awk '$1 != 0 { found = 1; exit } END { exit !found }'; }
quit_front() {
    press Escape Escape End Return 2>/dev/null  # from any page: the front page's Quit
    [ "$(wait_game 20)" = 0 ] || fail "Quit did not end the front end with 0: $(game_output)"
    xdotool keyup Return 2>/dev/null  # the window went with the key down: let it go where it is held
}

# --- Play on a new player's folder: First Steps to its flag --------------------
# Real-time play on a busy machine can still die or stall on the way, so a
# run that has not reached the flag in 70 s is left with Escape and played
# again: Play (or, after a death, Try again) is the first item each time.
first_steps_done() { grep -q '^level, pack/01-first-steps, [0-9]*, [0-9]*, [0-9]*$' "$folder/progress.cfg" 2>/dev/null; }
open_front
for attempt in 1 2 3; do
    press Return
    focus_played_game
    plays_pack_level 01-first-steps
    leave_title
    # Right and fire held; every 0.75 s or so let go of right and jump, which is
    # what passes the crate, the stone, the step and the wall, wherever it falls.
    # Right stays up for 0.2 s, so that a game slowed by a busy machine still
    # polls it up once: pushing, the character could not jump.
    hold_key x
    hold_key Right
    deadline=$((SECONDS + 70))
    until game_window_gone || [ "$SECONDS" -ge "$deadline" ]; do
        sleep "0.$((3 + RANDOM % 5))"  # an uneven beat, never in step with a jump that meets a ledge's side
        xdotool keyup --window "$E2E_WINDOW" Right keydown --window "$E2E_WINDOW" z 2>/dev/null
        sleep 0.2
        xdotool keydown --window "$E2E_WINDOW" Right 2>/dev/null
        sleep 0.15
        xdotool keyup --window "$E2E_WINDOW" z 2>/dev/null
    done
    xdotool keyup Right keyup x 2>/dev/null
    game_window_gone || { screenshot "$E2E_TMP/stuck$attempt.png"; hold_key Escape; }
    back_to_front
    xdotool keyup Escape 2>/dev/null
    first_steps_done && break
    echo "attempt $attempt did not reach the flag; again"
done
first_steps_done || fail "the run did not reach the flag in three tries: $(cat "$folder/progress.cfg" 2>&1)"
screenshot "$E2E_TMP/tally.png"
[ -z "$(ls "$TMPDIR")" ] || fail "the run's folder was left: $(ls "$TMPDIR")"

# --- Next: the second level, heard -------------------------------------------
rm -f "$SDL_DISKAUDIOFILE"
press Return  # Next level, the first item after a win
focus_played_game
plays_pack_level 02-frog-meadow
leave_title
hold_key x
sleep 1
release_key x
wait_until 10 heard_something || fail "the second level played silent"
hold_key Escape
back_to_front
xdotool keyup Escape 2>/dev/null
quit_front

# --- a restart keeps the progress; Play goes on with the second level ----------
cp "$folder/progress.cfg" "$E2E_TMP/progress.kept"
open_front
press Return
focus_played_game
plays_pack_level 02-frog-meadow
leave_title
hold_key Escape
back_to_front
xdotool keyup Escape 2>/dev/null
cmp -s "$folder/progress.cfg" "$E2E_TMP/progress.kept" || fail "leaving a level changed progress.cfg"

# --- a death on the player's own level offers Try again --------------------------
mkdir -p "$folder/levels"
{
    printf '# name: Hard Landing\n# about: No one lives through it.\n'
    printf 'platform x=-100 y=42 image=5\nplatform x=200 y=42 image=5\nmask x=180 y=90 image=2\n'
    for x in $(seq -70 12 190); do printf 'enemy x=%d y=182 type=2\nenemy x=%d y=160 type=5\n' "$x" "$x"; done
} >"$folder/levels/hard-landing.txt"
quit_front
open_front
press Down Return End Up Return 2>/dev/null  # Levels, the last level (Back is last)
focus_played_game
enter_until_game_ends
back_to_front
screenshot "$E2E_TMP/try_again.png"
press Return  # Try again, the first item after a death
focus_played_game
[ -s "$run_folder/run.cfg" ] || fail "Try again's run has no run.cfg"
enter_until_game_ends
back_to_front
press Down Return 2>/dev/null  # Menu
quit_front
echo "flow ok"
