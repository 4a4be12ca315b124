# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up as a player meets it: no video mode ends quietly with 1; in a real
# X server the title stays up through Escape, and Space then Escape end with 0.
set -u
source "$(dirname "$0")/lib.sh"

# A mode SDL refuses: exit 1 at once, nothing printed, the level not read.
quiet=$(copy_game_dir)
rm -f "$quiet/map1.map"
printf '%s' "$refused_mode" >"$quiet/config.cfg"
output=$(cd "$quiet" && SDL_VIDEODRIVER=dummy timeout 60 "$E2E_BINARY" 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "no video mode gave exit code $code"
[ -z "$output" ] || fail "no video mode printed: $output"
[ -e "$quiet/map1.map" ] && fail "the level was read although no video mode was set"

# No config.cfg: a 0 by 0 mode, which one library refuses and the other takes.
rm -f "$quiet/config.cfg"
sizeless_start "$quiet"
echo "no config.cfg on the dummy driver: $sizeless_start"
rm -rf "$quiet"

start_xvfb
game=$(copy_game_dir)
rm -f "$game/map1.map"
start_game "$game"
focus_game

# Loading is over once the title picture is on the screen.
wait_until 60 shows_title "$E2E_TMP/title.png" || fail "the title picture never showed: $(game_output)"
# Held for a second, so the title loop polls while it is down.
hold_key Escape
sleep 1
release_key Escape
sleep 0.5
kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "Escape ended the title: $(game_output)"
shows_title "$E2E_TMP/after_escape.png" || fail "Escape left the title"
[ -e "$game/map1.map" ] || fail "a missing map1.map was not created"
[ -s "$game/map1.map" ] && fail "the created map1.map is not empty"

leave_title
screenshot "$E2E_TMP/playing.png"
changed=$(compare -metric AE "$E2E_TMP/title.png" "$E2E_TMP/playing.png" null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "the title picture stayed after Space"
code=$(quit_game)
[ "$code" -eq 0 ] || fail "Space then Escape gave exit code $code: $(game_output)"
[ -z "$(game_output)" ] || fail "the game printed: $(game_output)"
[ -s "$game/map1.map" ] && fail "the game wrote into map1.map"

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    cp "$E2E_TMP/title.png" "$E2E_TMP/playing.png" "$E2E_KEEP_SHOTS"/
fi
echo "startup ok"
