# SPDX-License-Identifier: GPL-3.0-or-later
# A level's text copied in as the player's map1.map, as the README shows for
# a level from someone else. One with a mistake: the launcher refuses it with
# the line and the command that builds it, and the front end greys Play and
# says why, both leaving it as it was. A good one: the front end builds it
# into place, its words kept as map1.txt, and offers Play.
set -u
source "$(dirname "$0")/lib.sh"

launcher=$E2E_BUILD_DIR/ledgeshot
export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
mkdir -p "$folder" && cp -r "$E2E_GAME_DIR"/. "$folder"
text=$E2E_BUILD_DIR/levels/01-first-steps.txt
[ -s "$text" ] || fail "no pack level text at $text"
{ cat "$text"; echo "platform x=one"; } >"$folder/map1.map"
cp "$folder/map1.map" "$E2E_TMP/mistaken.txt"
lines=$(wc -l <"$E2E_TMP/mistaken.txt")

said=$(SDL_VIDEODRIVER=dummy timeout 60 "$launcher" --play 2>&1 >/dev/null)  # played, it would run on
rc=$?
[ "$rc" = 1 ] || fail "--play on a mistaken text ended with $rc: $said"
[[ $said == "ledgeshot: map1.map is a level's text with a mistake (line $lines: "* ]] || fail "--play said: $said"
[[ $said == *"ledgeshot-level build map1.txt map1.map in $folder" ]] || fail "--play gave no command: $said"
cmp -s "$folder/map1.map" "$E2E_TMP/mistaken.txt" || fail "--play changed the mistaken text"
[ ! -e "$folder/map1.txt" ] || fail "--play made a map1.txt of a text that does not build"

# Play is the front page's first item; the status line runs along the bottom.
start_xvfb
xdotool mousemove 630 10
shows() {
    screenshot "$E2E_TMP/front.png"
    [ -n "$(colour_corner "$E2E_TMP/front.png" "200x30+$((origin_x + 20))+$((origin_y + 96))" "$1")" ] &&
        [ -n "$(colour_corner "$E2E_TMP/front.png" "640x26+$origin_x+$((origin_y + 454))" '#BEC4DC')" ]
}
quit_chosen() {
    screenshot "$E2E_TMP/quit.png"
    [ -n "$(colour_corner "$E2E_TMP/quit.png" "200x30+$((origin_x + 20))+$((origin_y + 276))" '#FFD64A')" ]
}
quit_front() {
    press End
    wait_until 10 quit_chosen || fail "End did not choose Quit"
    press Return 2>/dev/null
    xdotool keyup Return 2>/dev/null  # its window went with the key down: let go of it for the next one
    code=$(wait_game 20)
    [ "$code" -eq 0 ] || fail "Quit gave $code: $(game_output)"
}
# Opens the front end, waits for Play in colour $1 over a status line (else fails with $2), and quits.
front_shows() {
    E2E_PROGRAM=$launcher start_game "$E2E_TMP"
    focus_game
    read -r origin_x origin_y < <(window_origin)
    wait_until 20 shows "$1" || fail "$2"
    quit_front
}
front_shows '#8288AA' "Play is not greyed, or no word why"
cmp -s "$folder/map1.map" "$E2E_TMP/mistaken.txt" || fail "the front end changed the mistaken text"

cp "$text" "$folder/map1.map"
front_shows '#FFD64A' "Play is not offered for a good text, or no word of the build"
cmp -s "$folder/map1.txt" "$text" || fail "map1.txt is not the text that was copied in"
"$E2E_BUILD_DIR/ledgeshot-level" build "$text" "$E2E_TMP/built.map" >/dev/null || fail "the text does not build"
cmp -s "$folder/map1.map" "$E2E_TMP/built.map" || fail "map1.map is not the level its text builds"
echo "player level ok"
