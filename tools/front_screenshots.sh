# The front end for the docs: its front page and the Levels page with the
# pack's thumbnails, in a fresh player's folder.
# usage: bash tools/front_screenshots.sh BUILD_DIR   (after a build)
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: front_screenshots.sh BUILD_DIR}")
docs="$repo/docs"
source "$repo/tests/e2e/lib.sh" "$build/ledgeshot" "$build/game" "$build"
E2E_PROGRAM=$build/ledgeshot-play
export XDG_DATA_HOME=$E2E_TMP/data

start_xvfb 640x480x24
xdotool mousemove 630 470
start_game "$E2E_TMP"
focus_game
sleep 1
screenshot "$docs/front.png"
press Down Return
sleep 1
screenshot "$docs/front-levels.png"
press Escape End Return
wait_game 10 >/dev/null
echo "wrote $docs/front.png $docs/front-levels.png"
