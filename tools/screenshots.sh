#!/usr/bin/env bash
# Refreshes docs/title.png, docs/game.png, docs/burst.png and
# docs/game-over.png (the real game at 640x480 in Xvfb) and docs/pictures.png
# (a contact sheet of every picture), then the level
# pictures of tools/level_screenshots.sh, the editor's, the key helper's and
# the front end's.
# Usage: tools/screenshots.sh [BUILD_DIR]   (default: build; build the game first)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
docs="$root/docs"
[ -x "$build/ledgeshot" ] || { echo "no $build/ledgeshot: build the game first" >&2; exit 1; }

source "$root/tests/e2e/lib.sh" "$build/ledgeshot" "$build/game" "$build"
mkdir -p "$docs"

start_xvfb 640x480x24
start_game "$(copy_game_dir)"
focus_game
sleep 1
screenshot "$docs/title.png"

# Into the game: run right firing all the way, jumping now and then; about
# three seconds in, the first enemies are in view and bursting.
press space
sleep 0.3
hold_key Right
hold_key x
for step in 1 2 3 4 5 6 7 8 9; do
    if [ $((step % 3)) = 1 ]; then hold_key z; sleep 0.3; release_key z; else sleep 0.3; fi
    sleep 0.1
done
screenshot "$docs/game.png"
release_key x
release_key Right
press Escape 2>/dev/null || true  # the window may be gone before the key is let go
[ "$(wait_game 10)" = 0 ] || fail "the game did not end on Escape: $(game_output)"

# The contact sheet, one row of tiles per set: the small pictures at twice
# their size, the big ones at half, the key colour shown as the sheet's ground.
images="$build/game/images"
sheet="$E2E_TMP/sheet"
mkdir -p "$sheet"
ground='#2b2b3a'
# The labels in whatever sans font the system has (ImageMagick's own default may be missing).
label_font=$(fc-match -f '%{file}' sans 2>/dev/null || true)
font=()
[ -n "$label_font" ] && font=(-font "$label_font")
row() {  # row OUTPUT ZOOM SIDE_PADDING NAME... (the padding leaves room for the labels)
    local output=$1 zoom=$2 padding=$3 tiles=() name
    shift 3
    for name in "$@"; do
        local key=(-transparent '#ff00ff')
        [[ $name == image1 || $name == image2 ]] && key=()  # drawn opaque by the game
        convert "$images/$name.bmp" "${key[@]}" -filter point -resize "$zoom" \
            -bordercolor "$ground" -border "${padding}x0" "$sheet/$name.png"
        tiles+=("$sheet/$name.png")
    done
    montage -label '%t' "${tiles[@]}" "${font[@]}" -background "$ground" -fill '#e0e0e8' -pointsize 12 \
        -geometry +8+6 -tile "$#x1" "$sheet/$output.png"
}
row player 200% 0 vantu{1..16}
row enemies 200% 0 enemy{1..5}-{1..4}
row shots 200% 14 bullet{1..8} particle{1..4}
row platforms 200% 0 plat{1..5}
row masks 200% 0 mask{1..3}
row digits 100% 0 {0..9}
row big 50% 0 image1 image2 nolives
convert "$sheet"/{player,enemies,shots,platforms,masks,digits,big}.png -background "$ground" -gravity center \
    -append "$docs/pictures.png"
echo "wrote $docs/title.png $docs/game.png $docs/pictures.png"

# A burst and a game over, each in an X server of its own.
bash "$root/tools/moment_screenshots.sh" "$build" burst
bash "$root/tools/moment_screenshots.sh" "$build" game-over

# The default level's overview and two moments of play.
bash "$root/tools/level_screenshots.sh" "$build"

# The level editor in use.
bash "$root/tools/editor_screenshots.sh" "$build"

# The key helper half-way.
bash "$root/tools/bind_screenshots.sh" "$build"

# The front end's front page and its levels.
bash "$root/tools/front_screenshots.sh" "$build"
