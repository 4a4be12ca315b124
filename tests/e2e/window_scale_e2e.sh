# SPDX-License-Identifier: GPL-3.0-or-later
# window.cfg as a player uses it: the title twice as large in a window of
# twice the size, in whole pixels; full screen on a 1920x1080 desktop, the
# frame twice as large in the middle, black around it; and a scale the game
# does not know leaving the window as config.cfg has it.
set -u
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080x24
xdotool mousemove 1910 1070

# Pixels of the shot's W x H area at X,Y unlike the title picture enlarged to that size.
unlike_title() {
    convert "$1" -crop "$2x$3+$4+$5" +repage "$E2E_TMP/area.png"
    convert "$E2E_GAME_DIR/images/image2.bmp" -filter point -sample "$2x$3!" "$E2E_TMP/big_title.png"
    compare -metric AE "$E2E_TMP/area.png" "$E2E_TMP/big_title.png" null: 2>&1 | cut -d' ' -f1
}
shows_scaled_title() {  # WIDTH HEIGHT X Y, the frame's place on the screen
    screenshot "$E2E_TMP/shot.png"
    [ "$(unlike_title "$E2E_TMP/shot.png" "$@")" = 0 ]
}
# The program's window as it stands now: a full-screen one may replace the first.
geometry() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    wait_until 20 eval 'find_window && WIDTH= && eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" 2>/dev/null)" && [ -n "$WIDTH" ]' ||
        fail "the game's window has no geometry"
    echo "$WIDTH $HEIGHT $X $Y"
}
play_with() {  # play_with WINDOW_CFG_TEXT
    game=$(copy_game_dir)
    printf '%s' "$1" >"$game/window.cfg"
    start_game "$game"
    focus_game
}
# Through the X server's own keyboard: sdl12-compat's full-screen window
# does not take the keys xdotool sends to a window.
leave() {
    xdotool keydown space && sleep 0.3 && xdotool keyup space
    xdotool keydown Escape
    code=$(wait_game 30)
    xdotool keyup Escape
    [ "$code" = 0 ] || fail "$1: the game did not end with 0 on Escape: $(game_output)"
}

play_with $'scale,2\n'
read -r w h x y < <(geometry)
[ "$w $h" = "1280 960" ] || fail "scale 2 gave a $w x $h window"
wait_until 20 shows_scaled_title 1280 960 "$x" "$y" ||
    fail "the 2x window is not the title in whole pixels: $(unlike_title "$E2E_TMP/shot.png" 1280 960 "$x" "$y") pixels differ"
leave "2x"

play_with $'scale,full\n'
read -r w h x y < <(geometry)
[ "$w $h" = "1920 1080" ] || fail "full screen gave a $w x $h window"
wait_until 20 shows_scaled_title 1280 960 320 60 ||
    fail "full screen is not the title at 2x in the middle: $(unlike_title "$E2E_TMP/shot.png" 1280 960 320 60) pixels differ"
for corner in "0 0" "1919 1079" "319 540" "1600 1079"; do
    read -r cx cy <<<"$corner"
    [ "$(pixel "$E2E_TMP/shot.png" "$cx" "$cy")" = "#000000" ] || fail "full screen's border at $corner is not black"
done
leave "full screen"

play_with $'scale,9\n'
read -r w h x y < <(geometry)
[ "$w $h" = "640 480" ] || fail "a scale the game does not know gave a $w x $h window"
# The title drawn first: Space before it would be lost, and Escape does not leave the title.
wait_until 20 shows_scaled_title 640 480 "$x" "$y" ||
    fail "a scale the game does not know is not the plain title: $(unlike_title "$E2E_TMP/shot.png" 640 480 "$x" "$y") pixels differ"
leave "scale 9"
echo "window scale ok"
