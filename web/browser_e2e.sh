#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web build in headless Chromium beside the native game in Xvfb: the
# title pixel for pixel; Space, walking and firing changing the scene the same
# way; about 30 frames a second; a level picked on the page and kept over a
# reload, played as the native game plays it; the same level shared as a
# link and opened in a fresh tab, played so too; the game-over picture over a
# lost game; the canvas scaled in whole blocks of pixels; the on-screen
# buttons of a touch screen walking as the keys do. web/chromium.py
# checks the rest in the browser (messages, keys, links, Play again, the
# sound, pausing, the pad, phones, offline, the title's rate) and writes the
# figures the README quotes to WEB_BUILD_DIR/page-figures.txt.
# Usage: web/browser_e2e.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath "$2")
source "$root/tests/e2e/lib.sh" "$1/ledgeshot-game" "$1/game" "$1"

fps_low=28.5   # 30 a second (1000 / 33 ms is 30.3), within a few percent
fps_high=31.5
shots="$E2E_TMP/web"
native="$E2E_TMP/native"
mkdir -p "$shots" "$native"

# Pixels that differ between PNGs $1 and $2; $3 is a colour distance allowed.
# (compare's exit code only says whether they differ.)
differing() {
    { compare -metric AE -fuzz "${3:-0}" "$1" "$2" null: 2>&1 || true; } | cut -d' ' -f1
}

# How many pixels of PNG $1 have one of the colours (#RRGGBB) that follow.
count_colours() {
    local picture=$1 opaque=() colour
    shift
    [ $# -gt 0 ] || { echo 0; return; }
    for colour in "$@"; do opaque+=(-opaque "$colour"); done
    convert "$picture" -alpha off -fill white "${opaque[@]}" -fill black +opaque white \
        -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

# The colours of picture $1 that do not occur in PNG $2, the colour key aside.
colours_new_in() {
    local colour seen
    seen=$(convert "$2" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')
    convert "$1" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | while read -r colour; do
        [ "$colour" = '#FF00FF' ] || grep -qx "$colour" <<<"$seen" || echo "$colour"
    done
}

# Play as the browser test plays: Space, a moment standing, then right while firing.
native_play() {
    leave_title
    sleep 1.5
    screenshot "$native/standing.png"
    hold_key Right
    hold_key x
    sleep 0.6
    screenshot "$native/firing.png"
    sleep 0.4
    release_key x
    release_key Right
    sleep 0.3
    screenshot "$native/walked.png"
}

# What both games must show after that play: the scene scrolled by the walk,
# and bullets in flight while firing.
check_play() {
    local dir=$1 what=$2 moved bullets
    moved=$(differing "$dir/standing.png" "$dir/walked.png")
    (( ${moved%.*} > 640 * 480 / 20 )) || fail "$what: walking right changed only $moved pixels"
    mapfile -t bullet_colours < <(colours_new_in "$E2E_GAME_DIR/images/bullet4.bmp" "$dir/standing.png")
    bullets=$(count_colours "$dir/firing.png" "${bullet_colours[@]}")
    (( bullets >= 15 )) || fail "$what: firing showed only $bullets pixels of bullets"  # one bullet has some 20
    echo "$what: walking changed $moved pixels, $bullets pixels of bullets in flight"
}

# A level of our own: ledges and a mask to stand out, no enemies, so the
# scene holds still once the player has landed.
cat >"$E2E_TMP/picked.txt" <<'EOF'
platform x=-120 y=186 image=4
platform x=40   y=100 image=1
platform x=-330 y=30  image=5
mask     x=160  y=150 image=2
EOF
"$E2E_BUILD_DIR/ledgeshot-level" build "$E2E_TMP/picked.txt" "$E2E_TMP/picked.map" >/dev/null
"$E2E_BUILD_DIR/ledgeshot-level" link "$E2E_TMP/picked.map" >"$E2E_TMP/picked.link"
# And one lost at once: the replays' swarm of wisps where the player lands.
"$E2E_BUILD_DIR/ledgeshot-level" build "$root/tests/replay/die.txt" "$E2E_TMP/die.map" >/dev/null

echo "== the native game"
start_xvfb 640x480x24
start_game "$(copy_game_dir)"
focus_game
wait_until 30 shows_title "$native/screen.png" || fail "the native game showed no title"
convert "$native/screen.png" -crop 640x480+0+0 +repage "$native/title.png"
native_play
[ "$(quit_game)" = 0 ] || fail "the native game did not end on Escape"

level_dir=$(copy_game_dir)
cp "$E2E_TMP/picked.map" "$level_dir/map1.map"
start_game "$level_dir"
focus_game
leave_title
sleep 2
screenshot "$native/level.png"
[ "$(quit_game)" = 0 ] || fail "the native game did not end on Escape"

echo "== the web build in Chromium"
python3 "$root/web/chromium.py" "$web/page" "$shots" "$E2E_TMP/picked.map" "$E2E_TMP/die.map" "$E2E_TMP/picked.link" ||
    fail "the browser run failed (its log: $shots/chromium.log)"

title=$(differing "$native/title.png" "$shots/title.png")
[ "$title" = 0 ] || fail "the web title differs from the native one in $title pixels"
echo "title: identical to the native game's"

check_play "$native" native
check_play "$shots" web

# The best of the windows: other work on the machine only ever slows the game.
fps=$(sort -n "$shots/fps.txt" | tail -n 1)
awk -v f="$fps" -v lo=$fps_low -v hi=$fps_high 'BEGIN { exit !(f >= lo && f <= hi) }' ||
    fail "the web build ran $(paste -sd' ' "$shots/fps.txt") frames a second"
echo "frames a second: $fps (best of $(paste -sd' ' "$shots/fps.txt"))"

# The digits' half transparency comes out a level or two darker on a canvas.
level=$(differing "$native/level.png" "$shots/level.png" 1%)
[ "$level" = 0 ] || fail "the picked level shows $level pixels other than natively"
other=$(differing "$shots/standing.png" "$shots/level.png")
(( ${other%.*} > 640 * 480 / 50 )) || fail "the picked level looks like the default one"
echo "picked level: kept over a reload, played as natively"

linked=$(differing "$native/level.png" "$shots/linked.png" 1%)
[ "$linked" = 0 ] || fail "the level opened from its link shows $linked pixels other than natively"
echo "shared level: the link opened in a fresh tab plays it as natively; downloaded byte for byte; bad links refused"

# The page's editor: the default level and what was placed, as build writes it.
"$E2E_BUILD_DIR/ledgeshot-level" dump "$E2E_GAME_DIR/map1.map" | tail -n +2 >"$E2E_TMP/default.txt"
"$E2E_BUILD_DIR/ledgeshot-level" dump "$shots/edited.map" | tail -n +2 >"$E2E_TMP/edited.txt"
placed=$(diff "$E2E_TMP/default.txt" "$E2E_TMP/edited.txt" | grep '^[<>]' || true)
[ "$(grep -c '^> platform .* image=1$' <<<"$placed")" = 1 ] && [ "$(grep -c '^> enemy ' <<<"$placed")" = 1 ] &&
    [ "$(wc -l <<<"$placed")" = 2 ] || fail "the level saved in the page's editor is not the default one and the two things placed: $placed"
"$E2E_BUILD_DIR/ledgeshot-level" build "$E2E_TMP/edited.txt" "$E2E_TMP/rebuilt.map" >/dev/null
cmp -s "$E2E_TMP/rebuilt.map" "$shots/edited.map" || fail "the level downloaded from the page's editor differs from what build writes"
echo "page's editor: placed, undone, redone, tried and back as it was; saved and downloaded as build writes it"

# The picture the emulation's stream ids used to lose: drawn over everything
# at (100, 100), it is what the screen shows there.
convert "$shots/game_over.png" \( "$E2E_GAME_DIR/images/nolives.bmp" -transparent '#FF00FF' \) \
    -geometry +100+100 -composite "$E2E_TMP/game_over_expected.png"
over=$(differing "$E2E_TMP/game_over_expected.png" "$shots/game_over.png")
[ "$over" = 0 ] || fail "the lost game does not show the game-over picture ($over pixels differ)"
echo "game over: the game-over picture shows"

# Each game pixel an exact block of screen pixels.
for shown in "$shots"/screen-*.png; do
    size=${shown##*/screen-}; size=${size%.png}
    scale=$(( $(identify -format %w "$shown") / $(identify -format %w "$shots/canvas-$size.png") ))
    (( scale >= 1 )) || fail "at $size the canvas is shown smaller than its pixels"
    convert "$shots/canvas-$size.png" -alpha off -filter point -scale "$((scale * 100))%" "$E2E_TMP/blocks.png"
    convert "$shown" -alpha off "$E2E_TMP/shown.png"
    blurred=$(differing "$E2E_TMP/blocks.png" "$E2E_TMP/shown.png")
    [ "$blurred" = 0 ] || fail "at $size the canvas scaled $scale times is not in exact blocks ($blurred pixels differ)"
    echo "scaled at $size: $scale device pixels a game pixel, exact"
done
# Holding the on-screen right button walks as the Right key does: the same
# frames held leave the same scene, give or take a frame.
walk_key=$(differing "$shots/touch-standing.png" "$shots/touch-key.png")
walk_touch=$(differing "$shots/touch-key.png" "$shots/touch-walked.png")
(( walk_key > 640 * 480 / 20 )) || fail "with touch on, the Right key changed only $walk_key pixels"
(( walk_touch * 2 < walk_key )) ||
    fail "walking by touch left a scene $walk_touch pixels from the key's (the walk itself changed $walk_key)"
echo "touch: the buttons show beside the whole canvas at 390x844; walking by touch leaves the key's scene ($walk_touch pixels off)"
echo "title: $(cat "$shots/title_fps.txt") frames a second, at most the game's"
cp "$shots/figures.txt" "$web/page-figures.txt"
echo "figures: $(paste -sd' ' "$shots/figures.txt")"
echo "PASS"
