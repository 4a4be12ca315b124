#!/bin/bash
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

# The player's column of the screenshot as "x y colour" lines.
player_strip() {
    convert "$1" -crop "${player_width}x480+${player_left}+0" +repage -depth 8 -alpha off txt:- |
        awk 'NR > 1 { split($1, p, /[,:]/); print p[1], p[2], $3 }'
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

start_xvfb
game=$(copy_game_dir)
start_game "$game"
focus_game
sleep 1
press space
sleep 2  # the fall from y 0 takes 17 frames

screenshot "$E2E_TMP/start.png"
expect_pose "$E2E_TMP/start.png" $hair_on_floor left "at start"

# A short walk right turns the player and scrolls the scene under it.
hold_key Right
sleep 0.25
release_key Right
sleep 0.3
screenshot "$E2E_TMP/right.png"
expect_pose "$E2E_TMP/right.png" $hair_on_floor right "after walking right"
changed=$(compare -metric AE "$E2E_TMP/start.png" "$E2E_TMP/right.png" null: 2>&1 | cut -d' ' -f1)
(( ${changed%.*} > 640 * 480 / 20 )) || fail "walking right moved the scene by only $changed pixels"

# Walking left turns back and ends against the stone block at x -200..-136.
hold_key Left
sleep 2.5
screenshot "$E2E_TMP/wall.png"
release_key Left
expect_pose "$E2E_TMP/wall.png" $hair_on_floor left "against the stone block"

# Jump, then steer left over the block once clear of it, and drop onto it.
# (Holding Left while still against the block would refuse the jump.)
sleep 0.2
hold_key z
sleep 0.08
release_key z
sleep 0.15
hold_key Left
sleep 0.25
release_key Left
sleep 2
screenshot "$E2E_TMP/stone.png"
expect_pose "$E2E_TMP/stone.png" $hair_on_stone left "on the stone block"

# It stays there.
sleep 1
screenshot "$E2E_TMP/still.png"
expect_pose "$E2E_TMP/still.png" $hair_on_stone left "a second later"

press Escape
code=$(wait_game 5)
[ "$code" = 0 ] || fail "exit code $code after Escape"
echo "player end to end: ok"
