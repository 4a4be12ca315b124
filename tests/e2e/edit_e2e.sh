# SPDX-License-Identifier: GPL-3.0-or-later
# The editor on the default level as a level maker uses it: place a platform
# and an enemy, move one, delete one, undo the delete, save. The saved file,
# read back by ledgeshot-level dump, holds exactly those changes.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_lib.sh"

start_xvfb
game=$(copy_game_dir)
dump_level "$game/map1.map" >"$E2E_TMP/before.txt" || fail "the default level cannot be dumped"

# The work is done high above the level, where it holds nothing: twelve far
# scrolls up from Home put world (0, -3072) at window (320, 93).
region_top=-3300
region_bottom=-2700
awk -v top=$region_top -v bottom=$region_bottom '
    { y = 0; for (i = 3; i <= NF; i++) if ($i ~ /^y=/) y = substr($i, 3) + 0 }
    y > top && y < bottom { found = 1 }
    END { exit found }' "$E2E_TMP/before.txt" || fail "the default level has things where this test works"
camera_y=$((home_camera_y + 12 * 256))

# The slot a new thing of kind $1 takes: the lowest one the dump does not list.
lowest_free() {
    local n=1
    while grep -q "^$1 $n " "$E2E_TMP/before.txt"; do n=$((n + 1)); done
    echo "$n"
}
platform_slot=$(lowest_free platform)
enemy_slot=$(lowest_free enemy)

start_editor "$game"
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)'"
for i in $(seq 12); do tap shift+Up; done

# A crate (palette key 4) at window (200, 100): world (-120, -3065), snapped to
# the 8-pixel grid at (-120, -3072), so its picture starts at window (200, 93).
screenshot "$E2E_TMP/empty.png"
tap 4
click_at 200 100
wait_for_change "$E2E_TMP/crate.png" "$E2E_TMP/empty.png" 32x32+200+93 300 ||
    fail "no crate drawn where it was placed"
wait_until 10 editor_unsaved || fail "the title does not mark the change: '$(editor_title)'"

# A frog (key 7) at world (80, -3072); then the crate dragged by (64, 96).
tap 7
click_at 400 100
drag_from_to 210 105 274 201

# Delete the frog and save: the file has no frog.
click_at 410 105
tap Delete
tap ctrl+s
wait_until 10 editor_saved || fail "Ctrl+S left the title at '$(editor_title)'"
dump_level "$game/map1.map" >"$E2E_TMP/deleted.txt"
grep -q "^enemy $enemy_slot " "$E2E_TMP/deleted.txt" && fail "the deleted frog was saved"

# Undo the delete, save again, and quit with nothing unsaved.
tap ctrl+z
wait_until 10 editor_unsaved || fail "undo left the title at '$(editor_title)'"
tap ctrl+s
wait_until 10 editor_saved || fail "the second save left the title at '$(editor_title)'"
code=$(quit_game)
[ "$code" -eq 0 ] || fail "Escape after saving gave exit code $code: $(game_output)"

dump_level "$game/map1.map" >"$E2E_TMP/after.txt"
{
    cat "$E2E_TMP/before.txt"
    echo "platform $platform_slot x=-56 y=-2976 image=4"
    echo "enemy $enemy_slot x=80 y=-3072 type=2"
} | sort >"$E2E_TMP/expected.txt"
sort "$E2E_TMP/after.txt" | diff "$E2E_TMP/expected.txt" - >"$E2E_TMP/diff.txt" ||
    fail "the saved level differs from the expected one: $(cat "$E2E_TMP/diff.txt")"
[ "$(stat -c %s "$game/map1.map")" = 412000 ] || fail "the saved file is not 412000 bytes"
ls -A "$game" | grep -q '^\.' && fail "a temporary file was left in the game folder: $(ls -A "$game")"
echo "edit ok: platform $platform_slot and enemy $enemy_slot placed, moved, deleted and restored"
