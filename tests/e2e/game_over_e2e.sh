# SPDX-License-Identifier: GPL-3.0-or-later
# Walking into a row of frogs until health is gone: the game-over picture
# comes up, the character is no longer drawn, particles pour from where it
# stood, and Escape still ends the game with 0.
set -u
source "$(dirname "$0")/lib.sh"

# A wide screen, so the character (always in the middle) stands clear of the
# game-over picture and we can see that it is gone.
screen_w=1280
screen_h=480
player_screen_x=$((screen_w / 2))
over_x=100 over_y=100  # where the game-over picture is drawn

game=$(copy_game_dir)
images="$game/images"
printf 'xres,%d\nyres,%d\ndepth,32\nsdl_swsurface\n' "$screen_w" "$screen_h" >"$game/config.cfg"

# Frogs resting level with the character's head, well to its right. They
# hop only while the character is above them, so once it has landed they
# stand still and hurt it only when it walks in.
level="$E2E_TMP/level.txt"
for x in $(seq 200 20 1200); do
    echo "enemy x=$x y=160 type=2"
done >"$level"
"$E2E_BUILD_DIR/ledgeshot-level" build "$level" "$game/map1.map" || fail "ledgeshot-level refused the level"

# The colours of the given pictures, one #RRGGBB a line.
colours_of() {
    for f in "$@"; do convert "$f" -depth 8 -format %c histogram:info:-; done |
        grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F | sort -u
}

# How many pixels of PNG $1, inside the rectangle $2 (WxH+X+Y), have a colour listed in file $3.
count_colours() {
    convert "$1" -crop "$2" +repage -depth 8 -alpha off -format %c histogram:info:- |
        awk -v list="$3" 'BEGIN { while ((getline c < list) > 0) want[c] = 1 }
             { n = $1; sub(":", "", n); if (toupper($3) in want) sum += n }
             END { print sum + 0 }'
}

# The screen with the game-over picture's rectangle blacked out.
outside_picture() {
    local w h
    read -r w h < <(identify -format '%w %h' "$images/nolives.bmp")
    convert "$1" -fill black -draw "rectangle $over_x,$over_y $((over_x + w - 1)),$((over_y + h - 1))" "$2"
}

# Colours that only the character shows: none of the scenery's, the enemies',
# the particles', the digits' or the game-over picture's.
colours_of "$images"/vantu*.bmp >"$E2E_TMP/player.cols"
colours_of "$images"/image1.bmp "$images"/enemy*.bmp "$images"/particle*.bmp \
    "$images"/[0-9].bmp "$images"/nolives.bmp >"$E2E_TMP/others.cols"
echo '#FF00FF' >>"$E2E_TMP/others.cols"
sort -u -o "$E2E_TMP/others.cols" "$E2E_TMP/others.cols"
comm -23 "$E2E_TMP/player.cols" "$E2E_TMP/others.cols" >"$E2E_TMP/player_only.cols"
[ -s "$E2E_TMP/player_only.cols" ] || fail "the character has no colours of its own to look for"

# Spark colours that the scenery and the enemies do not have.
colours_of "$images"/particle*.bmp >"$E2E_TMP/sparks.cols"
colours_of "$images"/image1.bmp "$images"/enemy*.bmp >"$E2E_TMP/scenery.cols"
echo '#FF00FF' >>"$E2E_TMP/scenery.cols"
sort -u -o "$E2E_TMP/scenery.cols" "$E2E_TMP/scenery.cols"
comm -23 "$E2E_TMP/sparks.cols" "$E2E_TMP/scenery.cols" >"$E2E_TMP/sparks_only.cols"
[ -s "$E2E_TMP/sparks_only.cols" ] || fail "the particles have no colours of their own to look for"

# Below and beside where the character stood, right of the game-over picture.
spark_area="220x230+$((player_screen_x - 100))+250"

# How far the shown frame matches the game-over picture: pixels that differ,
# against the picture's own transparent pixels, which show the scene through.
picture_difference() {
    local w h
    read -r w h < <(identify -format '%w %h' "$images/nolives.bmp")
    convert "$1" -crop "${w}x${h}+$over_x+$over_y" +repage "$E2E_TMP/crop.png"
    compare -metric AE "$E2E_TMP/crop.png" "$images/nolives.bmp" null: 2>&1 | cut -d' ' -f1
}
transparent=$(count_colours "$images/nolives.bmp" "100000x100000+0+0" <(echo '#FF00FF'))
showing_game_over() {
    local diff
    diff=$(picture_difference "$1")
    [ "${diff%.*}" -le "$((transparent + 50))" ]
}

start_xvfb "${screen_w}x${screen_h}x24"
start_game "$game"
focus_game
leave_title
shows_title "$E2E_TMP/title.png" && fail "Space did not leave the title"
sleep 2  # fall to the floor; the frogs settle
wait_until 20 holds_still "$E2E_TMP/landed.png" "$E2E_TMP/landed2.png" "32x${screen_h}+${player_screen_x}+0"

screenshot "$E2E_TMP/playing.png"
showing_game_over "$E2E_TMP/playing.png" && fail "game over before any enemy was touched"
outside_picture "$E2E_TMP/playing.png" "$E2E_TMP/playing_outside.png"
seen=$(count_colours "$E2E_TMP/playing_outside.png" "${screen_w}x${screen_h}+0+0" "$E2E_TMP/player_only.cols")
[ "$seen" -ge 50 ] || fail "the character is not on the screen while playing ($seen pixels)"
sparks_before=$(count_colours "$E2E_TMP/playing.png" "$spark_area" "$E2E_TMP/sparks_only.cols")

hold_key Right
over=no
for _ in $(seq 1 40); do
    sleep 0.5
    kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "the game ended while walking into the enemies: $(game_output)"
    screenshot "$E2E_TMP/walking.png"
    if showing_game_over "$E2E_TMP/walking.png"; then over=yes; break; fi
done
release_key Right
[ "$over" = yes ] || fail "no game-over picture after 20 seconds of walking into the enemies"

sleep 0.5
screenshot "$E2E_TMP/over1.png"
sleep 0.3
screenshot "$E2E_TMP/over2.png"
for shot in over1 over2; do
    showing_game_over "$E2E_TMP/$shot.png" || fail "the game-over picture went away ($shot)"
    outside_picture "$E2E_TMP/$shot.png" "$E2E_TMP/${shot}_outside.png"
    seen=$(count_colours "$E2E_TMP/${shot}_outside.png" "${screen_w}x${screen_h}+0+0" "$E2E_TMP/player_only.cols")
    [ "$seen" -eq 0 ] || fail "the character is still drawn after game over ($shot: $seen pixels)"
    sparks=$(count_colours "$E2E_TMP/$shot.png" "$spark_area" "$E2E_TMP/sparks_only.cols")
    [ "$sparks" -ge $((sparks_before + 30)) ] ||
        fail "no particles pour from the character's place ($shot: $sparks pixels, $sparks_before before)"
done
# A later frame shows them elsewhere; a busy game may take a while to draw one.
particles_moved() {
    local moved
    screenshot "$E2E_TMP/over3.png"
    convert "$E2E_TMP/over1.png" -crop "$spark_area" +repage "$E2E_TMP/sparks1.png"
    convert "$E2E_TMP/over3.png" -crop "$spark_area" +repage "$E2E_TMP/sparks3.png"
    moved=$(compare -metric AE "$E2E_TMP/sparks1.png" "$E2E_TMP/sparks3.png" null: 2>&1 | cut -d' ' -f1)
    [ "${moved%.*}" -gt 0 ] 2>/dev/null
}
wait_until 10 particles_moved || fail "the particles stand still"

code=$(quit_game)
[ "$code" -eq 0 ] || fail "Escape in the game-over mode gave exit code $code: $(game_output)"
[ -z "$(game_output)" ] || fail "the game printed: $(game_output)"

if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    cp "$E2E_TMP/playing.png" "$E2E_TMP/over1.png" "$E2E_TMP/over2.png" "$E2E_KEEP_SHOTS"/
fi
echo "game over ok"
