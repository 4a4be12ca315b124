#!/usr/bin/env bash
# One moment of play for the docs, in a private X server: "burst" (an enemy
# bursting into sparks) or "game-over".
# usage: bash tools/moment_screenshots.sh BUILD_DIR burst|game-over   (after a build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: moment_screenshots.sh BUILD_DIR burst|game-over}")
docs="$root/docs"
source "$root/tests/e2e/lib.sh" "$build/ledgeshot-game" "$build/game" "$build"
start_xvfb 640x480x24

case "${2:-}" in
burst)
    # A burst: walking right and firing from the start, the frog on the ground
    # ahead takes one hit. Of a second's frames, the one with the most sparks.
    spark_count() {  # pixels of the particles' own orange in PNG $1
        convert "$1" -depth 8 -alpha off -format %c histogram:info:- |
            awk 'toupper($3) ~ /#(FF9030|E05020)/ { n = $1; sub(":", "", n); sum += n } END { print sum + 0 }'
    }
    start_game "$(copy_game_dir)"
    focus_game
    sleep 1
    press space
    sleep 0.5
    hold_key Right
    hold_key x
    best=-1
    for shot in $(seq 1 16); do
        sleep 0.08
        screenshot "$E2E_TMP/burst$shot.png"
        sparks=$(spark_count "$E2E_TMP/burst$shot.png")
        if [ "$sparks" -gt "$best" ]; then best=$sparks; cp "$E2E_TMP/burst$shot.png" "$docs/burst.png"; fi
    done
    release_key x
    release_key Right
    press Escape 2>/dev/null || true
    [ "$(wait_game 10)" = 0 ] || fail "the game did not end on Escape: $(game_output)"
    ;;
game-over)
    # Game over: walking into a row of frogs resting at head height (they hop
    # only while the character is higher) until health is gone.
    game=$(copy_game_dir)
    for x in $(seq 200 24 900); do echo "enemy x=$x y=160 type=2"; done >"$E2E_TMP/frogs.txt"
    "$build/ledgeshot-level" build "$E2E_TMP/frogs.txt" "$game/map1.map" >/dev/null || fail "the frogs' level was refused"
    start_game "$game"
    focus_game
    sleep 1
    press space
    sleep 0.5
    hold_key Right
    over_colour=$(pixel "$build/game/images/nolives.bmp" 220 60)  # the panel, drawn at (100, 100)
    for _ in $(seq 1 60); do
        sleep 0.5
        screenshot "$E2E_TMP/over.png"
        [ "$(pixel "$E2E_TMP/over.png" 320 160)" = "$over_colour" ] && break
    done
    release_key Right
    sleep 0.6
    screenshot "$docs/game-over.png"
    press Escape 2>/dev/null || true
    [ "$(wait_game 10)" = 0 ] || fail "the game did not end on Escape: $(game_output)"
    ;;
*)
    fail "usage: moment_screenshots.sh BUILD_DIR burst|game-over"
    ;;
esac
echo "wrote $docs/$2.png"
