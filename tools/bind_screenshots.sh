# The key helper half-way for the docs: two keys answered, Escape just refused.
# usage: bash tools/bind_screenshots.sh BUILD_DIR   (after a build)
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: bind_screenshots.sh BUILD_DIR}")
docs="$repo/docs"
source "$repo/tests/e2e/lib.sh" "$build/ledgeshot-game" "$build/game" "$build"
E2E_PROGRAM=$build/ledgeshot-bind

start_xvfb 640x240x24
folder=$E2E_TMP/player
mkdir -p "$folder" && cp "$build/game/input.cfg" "$folder/"
start_game "$E2E_TMP" --folder "$folder"
focus_game
press d a Escape
sleep 0.5
screenshot "$docs/bind.png"
kill -TERM "$E2E_GAME_PID"
wait_game 10 >/dev/null
echo "wrote $docs/bind.png"
