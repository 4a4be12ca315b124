# SPDX-License-Identifier: GPL-3.0-or-later
# Quitting the editor with unsaved changes asks first: Escape goes on editing,
# N quits and leaves the level file byte for byte as it was; nothing is ever
# written without a save. Also --help, and a file that is not a level.
set -u
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/edit_lib.sh"

help=$("$E2E_EDITOR" --help) || fail "--help failed"
for words in "usage: ledgeshot-edit" "Ctrl+Z" "Try it" "Ctrl+S"; do
    grep -qi -- "$words" <<<"$help" || fail "--help does not mention '$words'"
done
"$E2E_EDITOR" one.map two.map 2>/dev/null && fail "two files were taken"
output=$(cd "$E2E_TMP" && SDL_VIDEODRIVER=dummy timeout 20 "$E2E_EDITOR" "$E2E_TMP" 2>&1)
[ $? -eq 1 ] || fail "a folder as the level did not end with 1: $output"

start_xvfb
game=$(copy_game_dir)
cp "$game/map1.map" "$E2E_TMP/original.map"
start_editor "$game"
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)'"

# A platform placed somewhere in the view, then Escape: the question.
screenshot "$E2E_TMP/before.png"
press 1
click_at 100 40 shift
wait_until 10 editor_unsaved || fail "placing did not mark the title: '$(editor_title)'"
press Escape
wait_for_change "$E2E_TMP/asking.png" "$E2E_TMP/before.png" 400x40+120+160 1000 ||
    fail "no question on the screen after Escape"

# Escape again: back to editing, the window stays.
press Escape
sleep 0.5
game_ended && fail "Escape at the question ended the editor"
editor_unsaved || fail "the change was lost at the question"

# Escape, then N: the editor ends and the file is untouched.
press Escape
sleep 0.3
press n 2>/dev/null  # the window goes before the key is let go
[ "$(wait_game 20)" = 0 ] || fail "N did not end the editor with 0: $(game_output)"
cmp -s "$game/map1.map" "$E2E_TMP/original.map" || fail "N changed the level file"
[ "$(ls -A "$game" | grep -c '^\.')" = 0 ] || fail "something was left in the folder: $(ls -A "$game")"

# A new file: the editor starts empty, quits without asking, and writes nothing.
rm "$game/map1.map"
start_editor "$game"
wait_until 30 editor_saved || fail "the editor's title is '$(editor_title)' on a new file"
[ "$(quit_game)" = 0 ] || fail "Escape on an unchanged new level did not end the editor: $(game_output)"
[ -e "$game/map1.map" ] && fail "a level file was written without a save"
echo "quit ok"
