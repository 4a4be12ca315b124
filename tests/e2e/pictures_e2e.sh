# SPDX-License-Identifier: GPL-3.0-or-later
# The picture set as a player meets it: a missing picture ends the game with
# its one line and exit code 1; without the optional pictures the game still
# plays; a frame shows the full health bar.
set -u
source "$(dirname "$0")/lib.sh"

# Two pictures missing: only the first in loading order (masks before
# platforms) is reported, in one line on standard output.
broken=$(copy_game_dir)
rm -f "$broken/images/plat3.bmp" "$broken/images/mask1.bmp"
output=$(cd "$broken" && SDL_VIDEODRIVER=dummy timeout 60 "$E2E_BINARY" 2>/dev/null)
code=$?
[ "$code" -eq 1 ] || fail "a missing picture gave exit code $code"
expected='Bitmap bitmap loading Problem on file:images\mask1.bmp'
[ "$output" = "$expected" ] || fail "a missing picture printed: $output"
rm -rf "$broken"

start_xvfb

# A game frame with every picture: the bar is blue from y 25 to 334.
game=$(copy_game_dir)
start_game "$game"
focus_game
leave_title
screenshot "$E2E_TMP/frame.png"
[ "$(pixel "$E2E_TMP/frame.png" 57 100)" = "#0000FF" ] || fail "no full health bar"
[ "$(pixel "$E2E_TMP/frame.png" 57 334)" = "#0000FF" ] || fail "the health bar is too short"
[ "$(pixel "$E2E_TMP/frame.png" 57 335)" != "#0000FF" ] || fail "the health bar is too long"
code=$(quit_game)
[ "$code" -eq 0 ] || fail "Escape gave exit code $code: $(game_output)"
rm -rf "$game"

# Without title, game-over, digit and background pictures the game still runs.
bare=$(copy_game_dir)
rm -f "$bare"/images/image1.bmp "$bare"/images/image2.bmp "$bare"/images/nolives.bmp "$bare"/images/[0-9].bmp
start_game "$bare"
focus_game
leave_title
screenshot "$E2E_TMP/bare.png"
[ "$(pixel "$E2E_TMP/bare.png" 57 100)" = "#0000FF" ] || fail "no health bar without the optional pictures"
code=$(quit_game)
[ "$code" -eq 0 ] || fail "without the optional pictures Escape gave exit code $code: $(game_output)"
[ -z "$(game_output)" ] || fail "the game printed: $(game_output)"
echo "pictures ok"
