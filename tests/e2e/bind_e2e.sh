# SPDX-License-Identifier: GPL-3.0-or-later
# ledgeshot-bind as a player uses it: a key, a mouse button, a mouse movement
# and a key in its window give input.cfg, the mouse only where the player
# points at the asked row; Escape and Cancel, and stopping early, keep the
# old file byte for byte; --set and --show for scripts, and
# --pad-set and --pad-show for the pad.
set -u
source "$(dirname "$0")/lib.sh"
E2E_PROGRAM=$E2E_BUILD_DIR/ledgeshot-bind

folder=$E2E_TMP/player
mkdir -p "$folder"
old_keys=$'275, 276\n  122 120 # mine\n'
printf '%s' "$old_keys" >"$folder/input.cfg"
unchanged() { [ "$(cat "$folder/input.cfg"; echo .)" = "$old_keys." ]; }
no_leftovers() { [ "$(ls "$folder")" = input.cfg ] || fail "left behind in the folder: $(ls "$folder")"; }

start_xvfb
# The pointer rests over the window's place, as a player's would.
xdotool mousemove 320 120

# Stopping after two answers (SDL turns a TERM into the same quit request as
# closing the window) leaves input.cfg as it was.
start_game "$E2E_TMP" --folder "$folder"
focus_game
press d
xdotool click 3
sleep 0.3
kill -TERM "$E2E_GAME_PID"
code=$(wait_game)
[ "$code" -eq 1 ] || fail "stopping early gave exit code $code: $(game_output)"
grep -q "unchanged" "$E2E_TMP/game.out" || fail "stopping early said: $(game_output)"
unchanged || fail "stopping early changed input.cfg to: $(cat "$folder/input.cfg")"
no_leftovers

# Escape, and a click on Cancel, leave at once with input.cfg as it was.
row_y() { echo $((64 + 38 * $1 + 17)); }  # the middle of an action's row
cancel_y=$((64 + 38 * 4 + 16 + 15))
for way in Escape click; do
    start_game "$E2E_TMP" --folder "$folder"
    focus_game
    read -r origin_x origin_y < <(window_origin)
    press d
    sleep 0.5  # past the moment in which a click is the one that gave the focus
    if [ "$way" = Escape ]; then press Escape; else xdotool mousemove $((origin_x + 100)) $((origin_y + cancel_y)) click 1; fi
    code=$(wait_game)
    xdotool keyup Escape  # the window went before the key was let go there
    [ "$code" -eq 0 ] || fail "$way to cancel gave exit code $code: $(game_output)"
    grep -q "Cancelled" "$E2E_TMP/game.out" || fail "$way to cancel said: $(game_output)"
    unchanged || fail "$way to cancel changed input.cfg to: $(cat "$folder/input.cfg")"
    no_leftovers
done
xdotool mousemove 320 120

# The whole round: d; a click and a movement off the asked row, which answer
# nothing; the right button on the row; the pointer put on the next row and
# swept to the left; Space.
shows_answer() {
    screenshot "$E2E_TMP/bind.png"
    # The first answer's name, "d", in the white of answered rows.
    [ -n "$(colour_corner "$E2E_TMP/bind.png" "120x16+$((origin_x + 258))+$((origin_y + 72))" '#F0F0FA')" ]
}
# d until the window shows it: on sdl12-compat a window just mapped may miss
# its first key (and its first frame). A d that comes through twice is
# refused the second time, as right's key already.
answer_d() { press d; shows_answer; }
start_game "$E2E_TMP" --folder "$folder"
focus_game
read -r origin_x origin_y < <(window_origin)
wait_until 10 answer_d || fail "the window does not show the first answer"
sleep 0.5
xdotool mousemove_relative -- -60 0  # the pointer rested on the asked row, but was not put there
sleep 0.3
xdotool mousemove $((origin_x + 320)) $((origin_y + 400)) click 3
sleep 0.3
xdotool mousemove $((origin_x + 320)) $((origin_y + $(row_y 1))) click 3
sleep 0.3
xdotool mousemove $((origin_x + 320)) $((origin_y + $(row_y 2)))
sleep 0.5
xdotool mousemove_relative -- -60 0
sleep 0.5
unchanged || fail "input.cfg changed before the last answer"
press space
code=$(wait_game)
[ "$code" -eq 0 ] || fail "the whole round gave exit code $code: $(game_output)"
[ "$(cat "$folder/input.cfg")" = $'100\n323\n326\n32' ] || fail "the round wrote: $(cat "$folder/input.cfg")"
grep -q 'right=d left="right button" jump="mouse left" fire=space' "$E2E_TMP/game.out" ||
    fail "the round said: $(game_output)"
no_leftovers

# Scripts: an unknown name fails clearly and writes nothing; good names are written and shown.
printf '%s' "$old_keys" >"$folder/input.cfg"
message=$("$E2E_PROGRAM" --folder "$folder" --set right=d left=a jump=w fire=blaster 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "an unknown name gave exit code $code"
[[ $message == *"no key is called 'blaster'"* ]] || fail "an unknown name said: $message"
unchanged || fail "an unknown name changed input.cfg"
"$E2E_PROGRAM" --folder "$folder" --set right=d left=a jump=w fire=space >/dev/null || fail "--set failed"
[ "$(cat "$folder/input.cfg")" = $'100\n97\n119\n32' ] || fail "--set wrote: $(cat "$folder/input.cfg")"
"$E2E_PROGRAM" --folder "$folder" --set fire="Left Shift" >/dev/null || fail "--set of one action failed"
shown=$("$E2E_PROGRAM" --folder "$folder" --show)
[ "$shown" = 'right=d left=a jump=w fire="left shift"' ] || fail "--show printed: $shown"
no_leftovers

# One key for two actions is refused, saying which has it; Backspace goes back one.
cp "$folder/input.cfg" "$E2E_TMP/before-duplicates.cfg"
for settings in "right=d left=d" "left=d"; do
    message=$("$E2E_PROGRAM" --folder "$folder" --set $settings 2>&1)
    [ $? -eq 2 ] || fail "--set $settings was taken"
    [[ $message == *"d is right's key already"* ]] || fail "--set $settings said: $message"
    cmp -s "$folder/input.cfg" "$E2E_TMP/before-duplicates.cfg" || fail "--set $settings changed input.cfg"
done
start_game "$E2E_TMP" --folder "$folder"
focus_game
wait_until 10 answer_d || fail "the window does not show the first answer again"
press d a BackSpace s w space
code=$(wait_game)
[ "$code" -eq 0 ] || fail "the round with a duplicate gave exit code $code: $(game_output)"
[ "$(cat "$folder/input.cfg")" = $'100\n115\n119\n32' ] || fail "that round wrote: $(cat "$folder/input.cfg")"

# --show says what the game cannot use in an input.cfg made by hand.
printf '100\n0\n999\n100\n' >"$folder/input.cfg"
shown=$("$E2E_PROGRAM" --folder "$folder" --show 2>&1)
[[ $shown == *"left is 0"*"unbound"* ]] || fail "--show of an unbound key said: $shown"
[[ $shown == *"jump is code 999"* ]] || fail "--show of an odd code said: $shown"
[[ $shown == *"right and fire share d"* ]] || fail "--show of a shared key said: $shown"

# The pad from the command line: what --pad-show prints, --pad-set takes back.
"$E2E_PROGRAM" --folder "$folder" --pad-set jump="button 1" fire=none fire="hat 0 down" dead_zone=12000 >/dev/null ||
    fail "--pad-set failed"
grep -qx 'jump, button 1' "$folder/pad.cfg" || fail "--pad-set wrote: $(cat "$folder/pad.cfg")"
shown=$("$E2E_PROGRAM" --folder "$folder" --pad-show)
[[ $shown == *'jump="button 1" fire="hat 0 down" start="button 7"'*'dead_zone=12000' ]] || fail "--pad-show printed: $shown"
cp "$folder/pad.cfg" "$E2E_TMP/pad.before"
eval "words=($shown)"
"$E2E_PROGRAM" --folder "$folder" --pad-set "${words[@]}" >/dev/null || fail "--pad-set of what --pad-show printed failed"
cmp -s "$folder/pad.cfg" "$E2E_TMP/pad.before" || fail "--pad-set of what --pad-show printed changed pad.cfg"
message=$("$E2E_PROGRAM" --folder "$folder" --pad-set jump="key 3" 2>&1)
[ $? -eq 2 ] && [[ $message == *"'key 3' is no pad input"* ]] || fail "a bad pad input said: $message"
cmp -s "$folder/pad.cfg" "$E2E_TMP/pad.before" || fail "a bad pad input changed pad.cfg"
[ "$(ls "$folder" | sort | paste -sd' ')" = "input.cfg pad.cfg" ] || fail "left behind in the folder: $(ls "$folder")"
echo "bind ok"
