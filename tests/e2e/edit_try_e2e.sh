# SPDX-License-Identifier: GPL-3.0-or-later
# Try it: P starts the real game on the level being edited, in a folder of
# its own; the game's first frames show the new platform; the editor waits,
# survives the game's exit, and nothing of the edited folder has changed.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_lib.sh"

start_xvfb
game=$(copy_game_dir)
cp "$game/map1.map" "$E2E_TMP/original.map"
export TMPDIR="$E2E_TMP/tmp"  # where the editor makes the game's folder
mkdir "$TMPDIR"

start_editor "$game"
editor_window=$E2E_WINDOW
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)'"
# A grassy ledge (key 1) under the player's start: world (-48, 96).
press 1
click_at $((home_camera_x - 44)) $((home_camera_y + 99)) shift
wait_until 10 editor_unsaved || fail "placing did not mark the title: '$(editor_title)'"

press p
game_window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ledgeshot$' | head -n 1)
[ -n "$game_window" ] || fail "P showed no game window: $(game_output)"
folder=$(ls -d "$TMPDIR"/ledgeshot-run-* 2>/dev/null)
[ -n "$folder" ] && [ -L "$folder/images" ] && [ -s "$folder/map1.map" ] && [ -s "$folder/input.cfg" ] ||
    fail "the game's folder is not as expected: $(ls -la "$TMPDIR"/* 2>&1)"
E2E_WINDOW=$game_window
timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the game window did not take the focus"
leave_title

# The ledge's opaque middle, searched in its column of the first frame of play.
convert "$game/images/plat1.bmp" -crop 120x12+4+6 +repage "$E2E_TMP/ledge.png"
convert "$E2E_TMP/leaving_title.png" -crop 136x480+268+0 +repage "$E2E_TMP/column.png"
found=$(compare -metric AE -subimage-search "$E2E_TMP/column.png" "$E2E_TMP/ledge.png" null: 2>&1 | head -n 1)
[ "${found%% *}" -lt 50 ] 2>/dev/null || fail "the game's first frame does not show the new ledge ($found)"
cmp -s "$game/map1.map" "$E2E_TMP/original.map" || fail "trying the level changed the level file"

# Escape ends the game; the editor comes back with its change still unsaved.
hold_key Escape
wait_until 30 eval '! xdotool getwindowname "$game_window" >/dev/null 2>&1' || fail "Escape did not end the game"
xdotool keyup Escape 2>/dev/null
sleep 0.5
game_ended && fail "the editor ended with the game: $(game_output)"
E2E_WINDOW=$editor_window
timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the editor's window did not take the focus back"
editor_unsaved || fail "the editor's change is gone after the game: '$(editor_title)'"
# The editor removes the folder once it has seen the game end, which may be a
# moment after the window went away.
wait_until 20 eval '[ -z "$(ls -A "$TMPDIR")" ]' || fail "the game's folder was left behind: $(ls -A "$TMPDIR")"
[ -d "$game/images" ] && [ -n "$(ls "$game/images")" ] || fail "the pictures went with the game's folder"

press Escape
sleep 0.3
press n 2>/dev/null
[ "$(wait_game 20)" = 0 ] || fail "the editor did not end with 0 after N: $(game_output)"
cmp -s "$game/map1.map" "$E2E_TMP/original.map" || fail "the level file changed"
echo "try ok: the game showed the new ledge and the editor came back"
