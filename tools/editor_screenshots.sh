# The editor in use for the docs: the default level with a crate just placed
# (selected), a frog about to be placed and the reach overlay on.
# usage: bash tools/editor_screenshots.sh BUILD_DIR   (after a build)
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: editor_screenshots.sh BUILD_DIR}")
docs="$repo/docs"
source "$repo/tests/e2e/lib.sh" "$build/ledgeshot-game" "$build/game" "$build"
source "$repo/tests/e2e/edit_lib.sh"

start_xvfb
game=$(copy_game_dir)
start_editor "$game"
wait_until 30 editor_saved || fail "the editor did not come up: $(game_output)"
press Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
press r
press 4
click_at 250 120 shift
press 7
xdotool mousemove --window "$E2E_WINDOW" --sync 150 60
sleep 0.5
screenshot "$docs/editor.png"
press Escape
press n 2>/dev/null
wait_game 10 >/dev/null
echo "wrote $docs/editor.png"
