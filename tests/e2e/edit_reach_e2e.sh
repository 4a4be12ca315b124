# SPDX-License-Identifier: GPL-3.0-or-later
# The reach overlay (R) on a fixture: a stone block on the ground, which the
# player reaches, outlined green; a ledge high above any jump outlined red.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_lib.sh"

start_xvfb
game=$(copy_game_dir)
printf '%s\n' 'platform 1 x=-200 y=150 image=2' 'platform 2 x=96 y=-88 image=1' >"$E2E_TMP/fixture.txt"
"$E2E_LEVEL_TOOL" build "$E2E_TMP/fixture.txt" "$game/map1.map" || fail "the fixture did not build"

start_editor "$game"
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)'"
screenshot "$E2E_TMP/plain.png"
press r
# The frames around the block at window (120, 243) and the ledge at (416, 5).
block_area=72x40+116+239
ledge_area=136x32+412+1
wait_for_change "$E2E_TMP/overlay.png" "$E2E_TMP/plain.png" "$ledge_area" 150 || fail "R drew nothing around the ledge"
red='#F01E1E'
green='#28E63C'
[ "$(count_colour "$E2E_TMP/overlay.png" "$ledge_area" "$red")" -ge 150 ] || fail "the unreachable ledge is not outlined red"
[ "$(count_colour "$E2E_TMP/overlay.png" "$ledge_area" "$green")" = 0 ] || fail "the unreachable ledge shows green"
[ "$(count_colour "$E2E_TMP/overlay.png" "$block_area" "$green")" -ge 150 ] || fail "the reachable block is not outlined green"
[ "$(count_colour "$E2E_TMP/overlay.png" "$block_area" "$red")" = 0 ] || fail "the reachable block shows red"

# Moved down within reach, the ledge turns green at once.
drag_from_to 470 15 470 $((15 + 184))
wait_until 10 editor_unsaved || fail "the drag did not change the level"
wait_for_colour "$E2E_TMP/moved.png" 136x32+412+185 150 "$green" || fail "the ledge moved within reach is not green"

press Escape
press n 2>/dev/null
[ "$(wait_game 20)" = 0 ] || fail "the editor did not end with 0: $(game_output)"
echo "reach ok"
