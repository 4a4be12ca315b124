# SPDX-License-Identifier: GPL-3.0-or-later
# The editor on a level's text: it shows the level the text describes, a
# save writes text with its comments and keeps the original laid out by hand
# as NAME.bak byte for byte, and
# Save As (Ctrl+Shift+S, a name typed in the window) writes a level file
# beside it, leaving the text as it was.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_lib.sh"

start_xvfb
game=$(copy_game_dir)
{
    echo "# hand-made: keep this note"
    # Laid out by hand: the editor's save numbers and spaces the records its own way.
    "$E2E_LEVEL_TOOL" dump "$game/map1.map" | grep -v '^#' | sed 's/^platform /platform  /'
} >"$game/e.txt"
cp "$game/e.txt" "$E2E_TMP/original.txt"
platforms_in() { grep -c '^platform' "$1"; }
before=$(platforms_in "$game/e.txt")

start_editor "$game" e.txt
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)' on a text"
[[ $(editor_title) == "e.txt - ledgeshot-edit" ]] || fail "the title is '$(editor_title)'"
press 1
click_at 100 40 shift
wait_until 10 editor_unsaved || fail "placing did not mark the title: '$(editor_title)'"
xdotool key --window "$E2E_WINDOW" ctrl+s
wait_until 10 editor_saved || fail "Ctrl+S did not save: '$(editor_title)'"

cmp -s "$game/e.txt.bak" "$E2E_TMP/original.txt" || fail "e.txt.bak is not the original text"
head -n 1 "$game/e.txt" | grep -qxF '# hand-made: keep this note' || fail "e.txt lost its comment: $(head -n 2 "$game/e.txt")"
[ "$(platforms_in "$game/e.txt")" = $((before + 1)) ] || fail "the saved text lacks the new platform"
"$E2E_LEVEL_TOOL" build "$game/e.txt" "$E2E_TMP/from_text.map" >/dev/null || fail "the saved text does not build"

# Save As: the name field starts with the file's name selected; typing replaces it.
press 1
click_at 200 40 shift
wait_until 10 editor_unsaved || fail "the second placing did not mark the title"
xdotool key --window "$E2E_WINDOW" ctrl+shift+s
sleep 0.3
xdotool type --window "$E2E_WINDOW" --delay 80 "copy.map"
press Return
wait_until 10 editor_saved || fail "Save As did not save: '$(editor_title)'"
[[ $(editor_title) == "copy.map - ledgeshot-edit" ]] || fail "after Save As the title is '$(editor_title)'"
[ "$(stat -c %s "$game/copy.map")" = 412000 ] || fail "copy.map is not a level file"
[ "$(dump_level "$game/copy.map" | grep -c '^platform')" = $((before + 2)) ] || fail "copy.map lacks a platform"
[ "$(platforms_in "$game/e.txt")" = $((before + 1)) ] || fail "Save As changed e.txt"

# A save that fails keeps the work and offers Save As; Escape leaves that,
# and quitting still asks.
chmod a-w "$game/copy.map"
cp "$game/copy.map" "$E2E_TMP/copy.map"
press 1
click_at 300 40 shift
wait_until 10 editor_unsaved || fail "the third placing did not mark the title"
xdotool key --window "$E2E_WINDOW" ctrl+s
sleep 0.5
editor_unsaved || fail "a failed save marked the level saved"
press Escape  # out of Save As
sleep 0.3
press Escape  # the question
sleep 0.3
game_ended && fail "quitting after a failed save did not ask"
press n 2>/dev/null
[ "$(wait_game 20)" = 0 ] || fail "N did not end the editor: $(game_output)"
cmp -s "$game/copy.map" "$E2E_TMP/copy.map" || fail "the read-only copy.map changed"
cmp -s "$game/e.txt.bak" "$E2E_TMP/original.txt" || fail "e.txt.bak changed"
echo "edit text ok"
