# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher as a player starts it from the desktop: a broken picture in the
# player's folder ends the game with its own line on standard output, and a
# window in our lettering says what to do; the window's class is the desktop
# entry's. A folder that cannot be made plays the defaults read-only, and the
# old name still starts the launcher.
set -u
source "$(dirname "$0")/lib.sh"

launcher=$E2E_BUILD_DIR/ledgeshot
export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
mkdir -p "$folder" && cp -r "$E2E_GAME_DIR"/. "$folder"
echo "not a picture" >"$folder/images/plat3.bmp"

start_xvfb
E2E_PROGRAM=$launcher start_game "$E2E_TMP" --play
focus_error_window
sleep 0.5
screenshot "$E2E_TMP/error_window.png"
class=$(xprop -id "$E2E_WINDOW" WM_CLASS)
[[ $class == *'"io.github.ledgeshot.Ledgeshot"'* ]] || fail "the window's class is $class"
game_ended && fail "the launcher did not wait for the player: $(game_output)"
# The title in yellow and the command in green: the window says something and what to run.
# (sdl12-compat places the window in the middle of the screen, not at its corner.)
read -r origin_x origin_y < <(window_origin)
[ -n "$(colour_corner "$E2E_TMP/error_window.png" "640x60+$origin_x+$origin_y" '#FFD64A')" ] || fail "the window has no title"
[ -n "$(colour_corner "$E2E_TMP/error_window.png" "640x400+$origin_x+$origin_y" '#78E68C')" ] || fail "the window shows no command"
press Return
code=$(wait_game 20)
[ "$code" -eq 1 ] || fail "the launcher ended with $code, not the game's 1"
grep -qxF 'Bitmap bitmap loading Problem on file:images\plat3.bmp' "$E2E_TMP/game.out" ||
    fail "the game's own line did not come through: $(game_output)"
grep -qF 'ledgeshot --reset images/plat3.bmp' "$E2E_TMP/game.out" || fail "no advice on standard error: $(game_output)"
[ -n "${E2E_KEEP_SHOTS:-}" ] && cp "$E2E_TMP/error_window.png" "$E2E_KEEP_SHOTS/launcher_error_window.png"

# --reset then keeps the broken one; a second --reset has nothing to keep.
message=$("$launcher" --reset images/plat3.bmp) || fail "--reset images/plat3.bmp failed"
[ "$(cat "$folder/images/plat3.bmp.bak")" = "not a picture" ] || fail "--reset kept no backup: $message"
"$launcher" --reset images/plat3.bmp >/dev/null || fail "the second --reset failed"
[ -e "$folder/images/plat3.bmp.bak2" ] && fail "--reset of the default itself kept a backup"

# The game itself gets the class too.
E2E_PROGRAM=$launcher start_game "$E2E_TMP" --play
focus_game
class=$(xprop -id "$E2E_WINDOW" WM_CLASS)
[[ $class == *'"io.github.ledgeshot.Ledgeshot"'* ]] || fail "the game window's class is $class"
wait_until 60 shows_title "$E2E_TMP/title.png" || fail "the title never showed: $(game_output)"
leave_title
code=$(quit_game)
[ "$code" -eq 0 ] || fail "Escape gave $code: $(game_output)"

# A game folder that cannot be made (a file stands where its parent folder
# should be, which no container or root user gets round): the defaults,
# read-only, said so.
echo "not a folder" >"$E2E_TMP/blocked"
XDG_DATA_HOME=$E2E_TMP/blocked E2E_PROGRAM=$launcher start_game "$E2E_TMP" --play
focus_game
wait_until 60 shows_title "$E2E_TMP/title.png" || fail "the defaults were not played: $(game_output)"
leave_title
code=$(quit_game)
[ "$code" -eq 0 ] || fail "playing the defaults gave $code: $(game_output)"
grep -qF "cannot fill your game folder at $E2E_TMP/blocked/ledgeshot: a file stands where a folder should be" \
    "$E2E_TMP/game.out" ||
    fail "no plain reason: $(game_output)"
grep -q 'playing the installed game folder .* as it is' "$E2E_TMP/game.out" || fail "no word of the defaults: $(game_output)"
grep -q 'filesystem error' "$E2E_TMP/game.out" && fail "a raw C++ error: $(game_output)"

# The old name, for one release.
old=$("$E2E_BUILD_DIR/ledgeshot-play" --help 2>&1) || fail "ledgeshot-play --help failed"
[[ $old == *"now called ledgeshot"* && $old == *"usage: ledgeshot "* ]] || fail "ledgeshot-play said: $old"
echo "launcher ok"
