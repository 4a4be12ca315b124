# SPDX-License-Identifier: GPL-3.0-or-later
# Shoots the wisp left of the start in the default level until it bursts into
# particles, and checks the burst and the score's new digits on screen.
# The way there: walk left into the stone block, jump over it, then step left
# until the wisp patrols well inside the screen.
source "$(dirname "$0")/lib.sh"

wisp_colour='D8DCE4'
particle_colours='FF9030|E05020|FFF080|F0C040|D94040|9A2630'
ground_band='640x80+0+300'   # where enemies at the player's height are drawn
wisp_near_x=150              # the wisp this far in means its whole patrol is on screen
score_first_digit='48x64+20+10'
score_second_digit='48x64+77+10'

# Prints how many pixels of PNG $1 inside geometry $2 have one of the colours $3 (hex, '|'-separated).
count_colours() {
    local opaque=() c
    for c in ${3//|/ }; do opaque+=(-opaque "#$c"); done
    convert "$1" -crop "$2" +repage -alpha off -fill white "${opaque[@]}" -fill black +opaque white \
        -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

# Prints the leftmost x of the wisp's colour in the ground band, or nothing.
wisp_left_x() {
    convert "$1" -crop "$ground_band" +repage -depth 8 -alpha off txt:- |
        grep -i "#$wisp_colour" | cut -d, -f1 | sort -n | head -n 1
}

# Prints how many pixels differ between PNGs $1 and $2 inside geometry $3.
changed_pixels() {
    convert "$1" -crop "$3" +repage "$E2E_TMP/crop1.png"
    convert "$2" -crop "$3" +repage "$E2E_TMP/crop2.png"
    compare -metric AE "$E2E_TMP/crop1.png" "$E2E_TMP/crop2.png" null: 2>&1 | cut -d' ' -f1
}

# A key held long enough for the input pass, which acts on every tenth call.
tap() { hold_key "$1"; sleep "${2:-0.3}"; release_key "$1"; }

# Takes a screenshot into $1; true when the stone block's grey starts right of
# the player's column, or has left the screen.
past_stone() {
    local x
    screenshot "$1"
    x=$(stone_left "$1")
    [ -z "$x" ] || (( x > 352 ))
}

# Takes a screenshot into $1; true when the wisp's colour is nowhere in the ground band.
wisp_gone() { screenshot "$1"; [ -z "$(wisp_left_x "$1")" ]; }

[ -s "$E2E_GAME_DIR/map1.map" ] || fail "no default level in $E2E_GAME_DIR"
shots="$E2E_TMP/shots"
mkdir -p "$shots"

start_xvfb
dir=$(copy_game_dir)
start_game "$dir"
focus_game
leave_title
wait_until 20 holds_still "$shots/landed.png" "$shots/landed2.png" "$start_player_strip"  # the fall from the top

# Left until the stone block stops the player; then jump, and only once the
# jump shows steer left over the block (Left against it refuses the jump)
# until the player is past it.
hold_key Left
wait_until 20 against_stone "$shots/wall.png" || fail "the player did not reach the stone block"
release_key Left
hold_key z
wait_until 20 rising "$shots/jump.png" || fail "z did not make the player jump"
hold_key Left
release_key z
wait_until 20 past_stone "$shots/past.png" || fail "the jump did not get past the stone block"
release_key Left

found=
for step in $(seq 1 40); do
    sleep 0.2
    screenshot "$shots/approach.png"
    x=$(wisp_left_x "$shots/approach.png")
    if [ -n "$x" ] && [ "$x" -ge "$wisp_near_x" ]; then found=$x; break; fi
    tap Left 0.1
done
[ -n "$found" ] || fail "the wisp never came into view"
cp "$shots/approach.png" "$shots/before.png"

# Fire while screenshots are taken as fast as they come, until the wisp is
# gone and its burst has had time to show.
hold_key x
(
    i=0 deadline=$((SECONDS + 60))
    while [ ! -e "$shots/stop" ] && [ "$SECONDS" -lt "$deadline" ]; do
        i=$((i + 1))
        screenshot "$shots/firing$i.png"
    done
) &
shooter=$!
wait_until 30 wisp_gone "$shots/check.png"
sleep 0.5
touch "$shots/stop"
wait "$shooter"
release_key x
sleep 0.5
screenshot "$shots/after.png"

before_sparks=$(count_colours "$shots/before.png" 640x480+0+0 "$particle_colours")
most_sparks=0
for shot in "$shots"/firing*.png; do
    n=$(count_colours "$shot" 640x480+0+0 "$particle_colours")
    [ "$n" -gt "$most_sparks" ] && most_sparks=$n
done
echo "particle-coloured pixels: $before_sparks before, at most $most_sparks while firing"
# A burst of dozens of sparks, far more than the few bullets in flight.
[ "$most_sparks" -gt $((before_sparks + 400)) ] || fail "no particle burst on screen"

[ -z "$(wisp_left_x "$shots/after.png")" ] || fail "the wisp is still there"

# The player stood still, so the background behind the score did not move:
# a change there is the score's digits. "0" became a number of two digits.
first=$(changed_pixels "$shots/before.png" "$shots/after.png" "$score_first_digit")
second=$(changed_pixels "$shots/before.png" "$shots/after.png" "$score_second_digit")
echo "score pixels changed: $first in the first digit, $second in the second"
[ "$first" -gt 100 ] || fail "the score's first digit did not change"
[ "$second" -gt 500 ] || fail "the score has no second digit"

code=$(quit_game)
[ "$code" = 0 ] || fail "exit code $code after Escape"
echo "PASS"
