# SPDX-License-Identifier: GPL-3.0-or-later
# The default level as a player first meets it: after walking right for a
# couple of seconds the screen shows the level's platforms and enemies.
set -u
source "$(dirname "$0")/lib.sh"

# Colours that only the level's pictures have above the ground: no sky,
# cloud, sun or hill of the background uses them.
platform_colours="#A06C3C #6E4428 #6A4424 #8C8C96"
enemy_colours="#D94040 #9A2630 #A050C0 #6A2C88 #2C7AA8 #60C8E8"

# The part of the screen above a player standing on the floor line and
# right of the health bar and the score.
sky_area="520x318+120+0"

# How many pixels of the area of screenshot $1 have one of the colours $2.
count_colours() {
    local histogram total=0 colour n
    histogram=$(convert "$1" -crop "$sky_area" +repage -alpha off -depth 8 -format %c histogram:info:-)
    for colour in $2; do
        n=$(echo "$histogram" | grep -i "$colour" | awk '{s += $1} END {print s + 0}')
        total=$((total + n))
    done
    echo "$total"
}

[ -s "$E2E_GAME_DIR/map1.map" ] || fail "the game folder has no default level"

start_xvfb
game=$(copy_game_dir)
start_game "$game"
focus_game
leave_title
sleep 0.5

screenshot "$E2E_TMP/start.png"
hold_key Right
sleep 2
screenshot "$E2E_TMP/walked.png"
release_key Right

kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "the game ended while walking: $(game_output)"
platform_pixels=$(count_colours "$E2E_TMP/walked.png" "$platform_colours")
enemy_pixels=$(count_colours "$E2E_TMP/walked.png" "$enemy_colours")
[ "$platform_pixels" -ge 200 ] || fail "no platforms in sight after walking right ($platform_pixels pixels)"
[ "$enemy_pixels" -ge 100 ] || fail "no enemies in sight after walking right ($enemy_pixels pixels)"
changed=$(compare -metric AE "$E2E_TMP/start.png" "$E2E_TMP/walked.png" null: 2>&1)
[ "${changed%% *}" != 0 ] || fail "the view did not move while walking right"

code=$(quit_game)
[ "$code" -eq 0 ] || fail "Escape gave exit code $code: $(game_output)"

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    cp "$E2E_TMP/walked.png" "$E2E_KEEP_SHOTS"/level-walked.png
fi
echo "level ok: $platform_pixels platform and $enemy_pixels enemy pixels in sight"
