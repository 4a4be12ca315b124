# SPDX-License-Identifier: GPL-3.0-or-later
# The front end as a player drives it, with keys only and with the mouse
# only: a pack level played (its frame, once the player has landed, the
# game's own on that level),
# the key helper opened and left, the window's scale saved in window.cfg and
# config.cfg written (the old file kept when it cannot be written), leaving
# changed settings asked about first, and --play going straight
# to the game. Playing pack levels leaves the player's files byte for byte.
set -u
source "$(dirname "$0")/lib.sh"
E2E_PROGRAM=$E2E_BUILD_DIR/ledgeshot
export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
pack=$E2E_BUILD_DIR/levels
first_level=$pack/01-first-steps.map
[ -s "$first_level" ] || fail "no pack level at $first_level"
export TMPDIR=$E2E_TMP/tmp  # where the front end makes the pack level's game folder
mkdir -p "$TMPDIR"

start_xvfb
xdotool mousemove 630 470

front_pid=
open_front() {
    start_game "$E2E_TMP" "$@"
    front_pid=$E2E_GAME_PID
    focus_game
    read -r origin_x origin_y < <(window_origin)
}
# The front end's window again, once what it ran has ended.
back_to_front() {
    E2E_GAME_PID=$front_pid
    focus_game
}
# The game's window, opened by the front end.
focus_played_game() {
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ledgeshot$' | head -n 1)
    [ -n "$window" ] || fail "no game window: $(game_output)"
    E2E_WINDOW=$window
    timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the game window did not take the focus"
}
end_played_game() {
    local window=$E2E_WINDOW
    hold_key Escape
    # The front end's window may come back under the game's old id.
    wait_until 30 eval '[ "$(xdotool getwindowname "$window" 2>/dev/null)" != Ledgeshot ]' ||
        fail "Escape did not end the game"
    xdotool keyup Escape 2>/dev/null
    game_ended && fail "the front end ended with the game: $(game_output)"
    back_to_front
}
# Stops the key helper before its end (as closing its window does), which
# keeps input.cfg; the front end comes back.
leave_key_helper() {
    local pid
    pid=$(xdotool getwindowpid "$bind_window")
    [ -n "$pid" ] && [ "$pid" != "$front_pid" ] || fail "the key helper's window has no process of its own"
    kill -TERM "$pid"
    wait_until 20 eval '! kill -0 "$pid" 2>/dev/null' || fail "the key helper did not end"
    back_to_front
}
click() {  # click X Y, in the window
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2))
    sleep 0.2
    xdotool click 1
    sleep 0.3
}
# Does "$@" (a press or a click in the front end's window) until the window
# named $1 shows, as long as the front end's own window is still there: under
# load the front end may still be reading its files when the first one comes.
# Prints the window's id, or nothing.
until_window() {
    local name=$1 window= try
    shift
    for try in 1 2 3; do
        "$@"
        window=$(timeout 20 xdotool search --sync --onlyvisible --name "$name" | head -n 1)
        [ -n "$window" ] && break
        xdotool getwindowname "$E2E_WINDOW" >/dev/null 2>&1 || break
    done
    echo "$window"
}
# Centres of the items as the front end lays them out on 640 x 480.
front_item_y() { echo $((111 + 36 * $1)); }
level_row_y() { echo $((92 + 68 * $1)); }
setting_row_y() { echo $((81 + 38 * $1)); }
scale() { cat "$folder/window.cfg" 2>/dev/null; }
# Takes into PNG $1 the frame the game comes to rest on once the player has
# landed. The first frame after the title cannot be caught: a loaded machine
# takes its shot any number of frames later, with the player and the camera
# still falling. Without input both runs reach the same rest, frame for frame.
settled_frame() {
    wait_until 30 at_rest "$1" || fail "the game did not come to rest: $(game_output)"
}
at_rest() {  # the same frame over four shots, about half a second
    holds_still "$1" "$E2E_TMP/settling.png" 640x480+0+0 && holds_still "$E2E_TMP/settling.png" "$1" 640x480+0+0
}

# --- keys only -------------------------------------------------------------
open_front
screenshot "$E2E_TMP/front.png"
for file in map1.map input.cfg config.cfg; do cp "$folder/$file" "$E2E_TMP/kept-$file"; done

press Down Return Return 2>/dev/null  # Levels, then the first level
focus_played_game
leave_title
settled_frame "$E2E_TMP/front_play.png"
[ -z "$(ls "$TMPDIR"/ledgeshot-run-*/map1.map 2>/dev/null)" ] && fail "the game is not in a folder of its own"
cmp -s "$TMPDIR"/ledgeshot-run-*/map1.map "$first_level" || fail "the game's level is not the pack's"
end_played_game

# The same level played by the game itself, for the frame at rest.
own=$(copy_game_dir)
cp "$first_level" "$own/map1.map"
cp "$folder/config.cfg" "$folder/input.cfg" "$own/"
front_window=$E2E_WINDOW
E2E_PROGRAM= start_game "$own"
focus_game
leave_title
settled_frame "$E2E_TMP/own_play.png"
quit_game >/dev/null
rm -f "$E2E_TMP/game.rc"  # the front end's own watcher writes it again when it ends
differ=$(compare -metric AE -fuzz 2% "$E2E_TMP/front_play.png" "$E2E_TMP/own_play.png" null: 2>&1 | cut -d' ' -f1)
[ "$differ" = 0 ] || fail "the frame at rest differs from the game's own in $differ pixels"
E2E_GAME_PID=$front_pid
E2E_WINDOW=$front_window
timeout 20 xdotool windowfocus --sync "$E2E_WINDOW"

for file in map1.map input.cfg config.cfg; do
    cmp -s "$folder/$file" "$E2E_TMP/kept-$file" || fail "playing a pack level changed $file"
done

# Keys: the key helper's window, left before its end, and the front end again.
press Escape Down
bind_window=$(until_window '^Ledgeshot keys$' press Return)
[ -n "$bind_window" ] || { screenshot "$E2E_TMP/keys.png"; fail "Keys opened no key helper"; }
leave_key_helper
cmp -s "$folder/input.cfg" "$E2E_TMP/kept-input.cfg" || fail "leaving the key helper changed input.cfg"

# Settings: the window one step on and Save; then a config.cfg that cannot be
# replaced stays as it was. Leaving with a change not saved asks first.
press Home Down Down Down Down Return Right Down Down Down Return
wait_until 10 eval '[ -n "$(scale)" ]' || { screenshot "$E2E_TMP/save.png"; fail "Save wrote no window.cfg"; }
grep -qx 'xres,640' "$folder/config.cfg" && grep -qx 'yres,480' "$folder/config.cfg" && ! grep -q fullscreen "$folder/config.cfg" ||
    fail "the game as made changed config.cfg's mode: $(cat "$folder/config.cfg")"
cp "$folder/config.cfg" "$E2E_TMP/saved.cfg"
chmod 444 "$folder/config.cfg"
press Up Up Up Right Down Down Down Return
sleep 1
cmp -s "$folder/config.cfg" "$E2E_TMP/saved.cfg" || fail "a failed write changed config.cfg"
[ "$(ls "$folder" | grep -c config)" = 1 ] || fail "a failed write left files: $(ls "$folder")"
chmod 644 "$folder/config.cfg"
cp "$E2E_TMP/kept-config.cfg" "$folder/config.cfg"
saved_scale=$(scale)
press Up Up Up Right Escape Return  # a change, then Escape: "Save and go back" is asked first
wait_until 10 eval '[ "$(scale)" != "$saved_scale" ]' || fail "Save and go back left window.cfg at $(scale)"
press End Return 2>/dev/null  # Quit
[ "$(wait_game 20)" = 0 ] || fail "Quit did not end the front end with 0: $(game_output)"

# --- the mouse only ----------------------------------------------------------
open_front
click 120 "$(front_item_y 1)"  # Levels
click 320 "$(level_row_y 0)"   # the first level
focus_played_game
leave_title
end_played_game
xdotool click 3                # the right button goes back
bind_window=$(until_window '^Ledgeshot keys$' click 120 "$(front_item_y 2)")  # Keys
[ -n "$bind_window" ] || fail "a click on Keys opened no key helper"
leave_key_helper
before=$(scale)
click 120 "$(front_item_y 4)"  # Settings
click 120 "$(setting_row_y 0)" # the next window
click 120 "$(setting_row_y 3)" # Save
wait_until 10 eval '[ "$(scale)" != "$before" ]' || fail "the mouse's Save left window.cfg at $(scale)"
click 120 "$(setting_row_y 4)" # Back
click 120 "$(front_item_y 5)"  # Quit
[ "$(wait_game 20)" = 0 ] || fail "a click on Quit did not end the front end with 0: $(game_output)"
for file in map1.map input.cfg; do
    cmp -s "$folder/$file" "$E2E_TMP/kept-$file" || fail "the mouse's round changed $file"
done

# --- --play: the game at once --------------------------------------------------
cp "$E2E_TMP/kept-config.cfg" "$folder/config.cfg"
start_game "$E2E_TMP" --play
focus_played_game  # the launcher waits for the game, which has a window of its own
wait_until 30 shows_title "$E2E_TMP/title.png" || fail "--play did not show the game's title"
leave_title
[ "$(quit_game)" = 0 ] || fail "--play's game did not end with 0"
echo "front ok"
