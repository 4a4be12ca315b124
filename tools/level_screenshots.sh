# Pictures of the levels for the docs: the whole default level as
# ledgeshot-level reach draws it (what the character can reach outlined), and
# two moments of play in a private X server, and a thumbnail of each pack level.
# usage: bash tools/level_screenshots.sh BUILD_DIR   (after a build)
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: level_screenshots.sh BUILD_DIR}")
docs="$repo/docs"
source "$repo/tests/e2e/lib.sh" "$build/ledgeshot" "$build/game" "$build"

"$build/ledgeshot-level" reach "$build/game/map1.map" --walls 3 --render "$docs/level-overview.png" >/dev/null ||
    fail "the overview could not be rendered, or a platform of the default level cannot be reached"

# A thumbnail of each level of the pack, as ledgeshot-level render draws it,
# at a third of its size.
mkdir -p "$docs/levels"
for map in "$build"/levels/*.map; do
    name=$(basename "$map" .map)
    whole="$build/$name-whole.png"
    "$build/ledgeshot-level" render "$map" "$whole" >/dev/null || fail "$name could not be rendered"
    convert "$whole" -resize 33% "$docs/levels/$name.png" || fail "no thumbnail of $name"
    rm -f "$whole"
done

# Holds the first key for $2 seconds, pressing the second (jump) after a moment.
walk_and_jump() {
    hold_key "$1"
    sleep 0.1
    hold_key z
    sleep 0.15
    release_key z
    sleep "$2"
    release_key "$1"
}

start_xvfb
game=$(copy_game_dir)
start_game "$game"
focus_game
sleep 1
press space
sleep 0.5

# A couple of seconds to the right: the first frog, the first ledge and its beetle.
hold_key Right
sleep 2
release_key Right
screenshot "$docs/level-walk.png"

# Back, then up onto the first ledge, with its beetle and the bat above.
hold_key Left
sleep 1.2
release_key Left
walk_and_jump Right 0.9
sleep 0.3
walk_and_jump Right 0.35
sleep 0.8
screenshot "$docs/level-climb.png"

press Escape 2>/dev/null
wait_game 10 >/dev/null
echo "wrote $docs/level-overview.png, level-walk.png, level-climb.png"
