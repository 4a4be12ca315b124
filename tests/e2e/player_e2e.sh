#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player in the real game: falls to the floor line, walks, turns, and
# jumps onto the stone block left of the start in the default level.
source "$(dirname "$0")/lib.sh"

# The camera keeps the player at screen x 320 on a 640-wide screen.
player_left=320
player_width=32
hair='#7A4424'        # the top of the head, 4 pixels below the picture's top
headband_tail='#9A2630'  # trails behind the head, so it shows the facing

# With the camera at 240 - y / 2: y 170 (floor line) shows the hair at 329,
# y 101 (on the stone block, whose top is at 150) at 295.
hair_on_floor=329
hair_on_stone=295

# The player's column of the screenshot as "x y colour" lines, only the rows the
# player fills on the floor or on the block: an enemy above it shares the
# headband's colour.
player_rows_top=280
player_rows=110
player_strip() {
    convert "$1" -crop "${player_width}x${player_rows}+${player_left}+${player_rows_top}" +repage \
        -depth 8 -alpha off txt:- |
        awk -v top=$player_rows_top 'NR > 1 { split($1, p, /[,:]/); print p[1], p[2] + top, $3 }'
}

# The screen row of the topmost hair pixel, or "none".
hair_top() {
    player_strip "$1" | awk -v c="$hair" '$3 == c && (top == "" || $2 < top) { top = $2 }
        END { print (top == "" ? "none" : top) }'
}

# "left" or "right": the headband's tail sits on the side the player faces away from.
facing() {
    player_strip "$1" | awk -v c="$headband_tail" -v half=$((player_width / 2)) '
        $3 == c { if ($1 < half) behind_left++; else behind_right++ }
        END { if (behind_right > behind_left) print "left"; else if (behind_left > behind_right) print "right"; else print "unknown" }'
}

near() { (( $1 >= $2 - 2 && $1 <= $2 + 2 )); }

expect_pose() {
    local shot=$1 top=$2 side=$3 what=$4
    local got_top got_side
    got_top=$(hair_top "$shot")
    got_side=$(facing "$shot")
    [ "$got_top" != none ] && near "$got_top" "$top" ||
        fail "$what: hair at $got_top, expected about $top"
    [ "$got_side" = "$side" ] || fail "$what: facing $got_side, expected $side"
}

# Takes a screenshot into $1; true when it shows the hair near row $2 and the facing $3.
at_pose() {
    local top
    screenshot "$1"
    top=$(hair_top "$1")
    [ "$top" != none ] && near "$top" "$2" && [ "$(facing "$1")" = "$3" ]
}

start_xvfb
game=$(copy_game_dir)
start_game "$game"
focus_game
leave_title
wait_until 20 at_pose "$E2E_TMP/start.png" $hair_on_floor left  # the fall from y 0 takes 17 frames
expect_pose "$E2E_TMP/start.png" $hair_on_floor left "at start"

# A short walk right turns the player and scrolls the scene under it; the key
# stays down until the turn shows, so a busy game cannot miss it, and no
# longer, so the walk stays short.
hold_key Right
wait_until 20 at_pose "$E2E_TMP/turning.png" $hair_on_floor right
release_key Right
sleep 0.3
screenshot "$E2E_TMP/right.png"
expect_pose "$E2E_TMP/right.png" $hair_on_floor right "after walking right"
changed=$(compare -metric AE "$E2E_TMP/start.png" "$E2E_TMP/right.png" null: 2>&1 | cut -d' ' -f1)
(( ${changed%.*} > 640 * 480 / 20 )) || fail "walking right moved the scene by only $changed pixels"

# Walking left turns back and ends against the stone block at x -200..-136.
hold_key Left
wait_until 20 against_stone "$E2E_TMP/wall.png" || fail "the player did not reach the stone block"
release_key Left
expect_pose "$E2E_TMP/wall.png" $hair_on_floor left "against the stone block"

# Jump, then steer left over the block once clear of it, and drop onto it.
# (Holding Left while still against the block would refuse the jump, so Left
# waits until the jump shows.)
sleep 0.2
hold_key z
wait_until 20 rising "$E2E_TMP/jump.png" || fail "z did not make the player jump"
hold_key Left
release_key z
sleep 0.25
release_key Left
# Landed once the player's column stops changing.
wait_until 20 holds_still "$E2E_TMP/stone.png" "$E2E_TMP/stone2.png" "${player_width}x480+${player_left}+0"
expect_pose "$E2E_TMP/stone.png" $hair_on_stone left "on the stone block"

# It stays there.
sleep 1
screenshot "$E2E_TMP/still.png"
expect_pose "$E2E_TMP/still.png" $hair_on_stone left "a second later"

code=$(quit_game)
[ "$code" = 0 ] || fail "exit code $code after Escape"
echo "player end to end: ok"
