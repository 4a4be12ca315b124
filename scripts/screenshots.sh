#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes the pictures under docs/ from a build, each set in an X server of
# its own:
#   game      title.png and game.png: the real game at 640x480
#   pictures  pictures.png: a contact sheet of every picture
#   burst     burst.png: an enemy bursting into sparks
#   game-over game-over.png
#   moments   burst and game-over
#   level     level-overview.png (as ledgeshot-level reach draws it),
#             level-walk.png and level-climb.png: the default level;
#             levels/NAME.png: a thumbnail of each level of the pack
#   editor    editor.png: the level editor in use
#   bind      bind.png: the key helper half-way
#   front     front.png, front-levels.png and front-settings.png: the front
#             end, its levels and its settings
#   window    window-3x.png and full-screen.png: the game with window.cfg,
#             three times larger, and full screen on a 1920x1080 desktop
#   lettering lettering.png: every character and the menus' words, zoomed
#   sceneries sceneries/NAME.png: the first pack level of each scenery, played
#   all       every one of these (the default)
# Usage: scripts/screenshots.sh [--build BUILD_DIR] [WHAT...]
#   (BUILD_DIR defaults to build; build the game first)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ "${1:-}" = --build ]; then
    build=${2:?usage: scripts/screenshots.sh [--build BUILD_DIR] [WHAT...]}
    shift 2
fi
build=$(realpath "$build")
docs="$root/docs"
[ -x "$build/ledgeshot-game" ] || { echo "no $build/ledgeshot-game: build the game first" >&2; exit 1; }
"$root/scripts/ensure_packages.sh" --for screenshots
mkdir -p "$docs"

# Each set runs in a subshell with the end-to-end helpers of its own: its own
# scratch folder and X server, cleaned up when it ends. The level, editor and
# key helper sets run as the end-to-end scripts do, without errexit: under it,
# lib.sh's watcher stops at a program's non-zero exit code before recording
# it, and its cleanup at a kill that finds the program gone, leaving Xvfb.
e2e() { source "$root/tests/e2e/lib.sh" "$build/ledgeshot-game" "$build/game" "$build"; }

shoot_game() {
    e2e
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
    echo "wrote $docs/title.png $docs/game.png"
}

# One row of tiles per set: the small pictures at twice their size, the big
# ones at half, the key colour shown as the sheet's ground.
shoot_pictures() {
    e2e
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
    echo "wrote $docs/pictures.png"
}

# A burst: walking right and firing from the start, the frog on the ground
# ahead takes one hit. Of a second's frames, the one with the most sparks.
shoot_burst() {
    e2e
    start_xvfb 640x480x24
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
    echo "wrote $docs/burst.png"
}

# Game over: walking into a row of frogs resting at head height (they hop
# only while the character is higher) until health is gone.
shoot_game_over() {
    e2e
    start_xvfb 640x480x24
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
    echo "wrote $docs/game-over.png"
}

# The whole default level with what the character can reach outlined, and two
# moments of play.
shoot_level() {
    set +e +o pipefail  # see e2e
    e2e
    "$build/ledgeshot-level" reach "$build/game/map1.map" --walls 3 --render "$docs/level-overview.png" >/dev/null ||
        fail "the overview could not be rendered, or a platform of the default level cannot be reached"

    # A thumbnail of each level of the pack, as ledgeshot-level render draws it,
    # at a third of its size.
    mkdir -p "$docs/levels"
    for map in "$build"/levels/*.map; do
        name=$(basename "$map" .map)
        whole="$E2E_TMP/$name-whole.png"
        "$build/ledgeshot-level" render "$map" "$whole" >/dev/null || fail "$name could not be rendered"
        convert "$whole" -resize 33% "$docs/levels/$name.png" || fail "no thumbnail of $name"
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

    press Escape 2>/dev/null || true
    wait_game 10 >/dev/null
    echo "wrote $docs/level-overview.png, level-walk.png, level-climb.png"
}

# The default level with a crate just placed (selected), a frog about to be
# placed and the reach overlay on.
shoot_editor() {
    set +e +o pipefail  # see e2e
    e2e
    source "$root/tests/e2e/edit_lib.sh"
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
    press n 2>/dev/null || true  # the editor may be gone before the key is let go
    wait_game 10 >/dev/null
    echo "wrote $docs/editor.png"
}

# Two keys answered, Escape just refused.
shoot_bind() {
    set +e +o pipefail  # see e2e
    e2e
    E2E_PROGRAM=$build/ledgeshot-bind
    start_xvfb 640x480x24
    folder=$E2E_TMP/player
    mkdir -p "$folder" && cp -r "$build/game/input.cfg" "$build/game/images" "$folder/"
    start_game "$E2E_TMP" --folder "$folder"
    focus_game
    press d a
    sleep 0.5
    screenshot "$docs/bind.png"
    kill -TERM "$E2E_GAME_PID"
    wait_game 10 >/dev/null
    echo "wrote $docs/bind.png"
}

# A fresh player's front page, then the Levels page with the pack's thumbnails.
shoot_front() {
    set +e +o pipefail  # see e2e
    e2e
    E2E_PROGRAM=$build/ledgeshot
    export XDG_DATA_HOME=$E2E_TMP/data
    start_xvfb 640x480x24
    xdotool mousemove 630 470  # off the items, which the pointer would select
    start_game "$E2E_TMP"
    focus_game
    sleep 1
    screenshot "$docs/front.png"
    press Down Return
    sleep 1
    screenshot "$docs/front-levels.png"
    press Escape Down Down Down Return
    sleep 1
    screenshot "$docs/front-settings.png"
    press Escape End Return 2>/dev/null || true
    wait_game 10 >/dev/null
    echo "wrote $docs/front.png, front-levels.png, front-settings.png"
}

# The game with window.cfg: a window three times larger, and full screen on
# a 1920x1080 desktop (twice larger, centred, black around).
shoot_window() {
    e2e
    for shot in 3:window-3x:1920x1440 full:full-screen:1920x1080; do
        IFS=: read -r scale name screen <<<"$shot"
        start_xvfb "${screen}x24"
        game=$(copy_game_dir)
        printf 'scale,%s\n' "$scale" >"$game/window.cfg"
        start_game "$game"
        focus_game
        sleep 1
        press space
        sleep 1.5
        screenshot "$docs/$name.png"
        press Escape 2>/dev/null || true
        [ "$(wait_game 10)" = 0 ] || fail "the game did not end on Escape: $(game_output)"
        kill "$E2E_XVFB_PID"
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=
        rm -f "$E2E_TMP/displayfd"
    done
    echo "wrote $docs/window-3x.png $docs/full-screen.png"
}

# The kit's lettering as the canvas test draws it, four times larger.
shoot_lettering() {
    e2e
    LEDGESHOT_LETTERING_SHEET=$E2E_TMP/lettering.bmp SDL_VIDEODRIVER=dummy \
        "$build/tests/canvas_test" --gtest_filter=Lettering.OnlyTheDescendersReachBelowTheLine >/dev/null ||
        fail "the lettering test failed"
    convert "$E2E_TMP/lettering.bmp" -filter point -resize 400% "$docs/lettering.png"
    echo "wrote $docs/lettering.png"
}

# Each scenery as a run of a level shows it: its pictures over images/, and
# the first pack level that names it, a few seconds in, running and firing.
shoot_sceneries() {
    e2e
    start_xvfb 640x480x24
    mkdir -p "$docs/sceneries"
    local set name level dir
    for set in "$build"/game/sceneries/*/; do
        name=$(basename "$set")
        level=$(grep -l "^# scenery: $name\$" "$build"/levels/*.txt | head -n 1)
        [ -n "$level" ] || continue
        dir=$(copy_game_dir)
        cp "$set"/*.bmp "$dir/images/"
        cp "${level%.txt}.map" "$dir/map1.map"
        start_game "$dir"
        focus_game
        sleep 1
        press space
        hold_key Right
        hold_key x
        sleep 2.5
        screenshot "$docs/sceneries/$name.png"
        release_key x
        release_key Right
        [ "$(quit_game 10)" = 0 ] || fail "the game did not end on Escape: $(game_output)"
    done
    echo "wrote $docs/sceneries/"
}

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(all)
sets=()
for what in "${wanted[@]}"; do
    case $what in
    game | pictures | burst | game-over | level | editor | bind | front | window | lettering | sceneries) sets+=("$what") ;;
    moments) sets+=(burst game-over) ;;
    all) sets+=(game pictures burst game-over level editor bind front window lettering sceneries) ;;
    *)
        echo "scripts/screenshots.sh: no set called '$what' (game, pictures, burst, game-over, moments, level, editor, bind, front, window, lettering, sceneries, all)" >&2
        exit 2
        ;;
    esac
done
for set in "${sets[@]}"; do
    ("shoot_${set//-/_}")
done
