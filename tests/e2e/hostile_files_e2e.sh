#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files a hostile user can drop into the game folder: pictures SDL loads but
# cannot draw, and pipes in place of every file. The game and the level
# tool's render treat each like a missing file, at once, and never crash.
# A picture one SDL 1.2 refuses and the other reads (sdl12-compat reads 2-bit
# BMPs) must instead draw safely: the replays play with it.
set -u
source "$(dirname "$0")/lib.sh"

ledgeshot_level=$E2E_BUILD_DIR/ledgeshot-level
runner=$E2E_BUILD_DIR/tests/replay/ledgeshot-replay
replays=$(dirname "$0")/../replay
bad=$E2E_TMP/bad
bash "$(dirname "$0")/../support/bad_pictures.sh" "$bad"
"$ledgeshot_level" build "$replays/die.txt" "$E2E_TMP/die.map" || fail "ledgeshot-level cannot build die.txt"
echo "platform x=0 y=200 image=3" >"$E2E_TMP/plat3.txt"  # in sight from the start
"$ledgeshot_level" build "$E2E_TMP/plat3.txt" "$E2E_TMP/plat3.map" >/dev/null || fail "ledgeshot-level cannot build plat3.txt"

# Runs the game on the dummy driver in folder $1; prints its exit code and output.
# A game that hangs is stopped after 5 seconds (124).
run_dummy() { (cd "$1" && SDL_VIDEODRIVER=dummy timeout 5 "$E2E_BINARY" 2>&1; echo "exit $?"); }

for picture in "$bad"/*.bmp "pipe"; do
    kind=$(basename "$picture" .bmp)
    game=$(copy_game_dir)
    rm -f "$game/images/plat3.bmp"
    if [ "$kind" = pipe ]; then mkfifo "$game/images/plat3.bmp"; else cp "$picture" "$game/images/plat3.bmp"; fi
    expected="Bitmap bitmap loading Problem on file:images\\plat3.bmp"
    result=$(run_dummy "$game")
    if [ "$result" = "exit 124" ] && [ "$kind" != pipe ]; then
        # Loaded and drawable here: the platform picture is drawn in every frame of a replay.
        "$runner" "$replays/walk.replay" "$game" --map "$E2E_TMP/plat3.map" --out "$E2E_TMP/lines" \
            >"$E2E_TMP/replay.out" 2>&1 || fail "$kind, loaded as a platform picture: $(cat "$E2E_TMP/replay.out")"
        "$ledgeshot_level" render "$E2E_TMP/plat3.map" "$E2E_TMP/render.png" --game "$game" >/dev/null 2>&1 ||
            fail "$kind, loaded as a platform picture, in render"
        rm -f "$E2E_TMP/render.png"
        echo "$kind: loaded, and drawn safely"
        rm -rf "$game"
        continue
    fi
    [ "$result" = "$expected"$'\n'"exit 1" ] || fail "$kind as a platform picture: $result"

    # render loads the same pictures through the same check
    result=$("$ledgeshot_level" render "$E2E_TMP/die.map" "$E2E_TMP/render.png" --game "$game" 2>&1; echo "exit $?")
    [[ "$result" == *"plat3.bmp"*"exit 1" ]] || fail "$kind in render: $result"
    [ -e "$E2E_TMP/render.png" ] && fail "$kind in render: a picture was written"

    # As the optional game-over, digit and background pictures: nothing drawn,
    # the game plays on (the replay ends in game over, with a score of 0).
    if [ "$kind" != pipe ]; then
        for optional in nolives 0 image1; do cp "$picture" "$game/images/$optional.bmp"; done
        cp "$E2E_GAME_DIR/images/plat3.bmp" "$game/images/plat3.bmp"
        "$runner" "$replays/die.replay" "$game" --map "$E2E_TMP/die.map" --out "$E2E_TMP/lines" \
            >"$E2E_TMP/replay.out" 2>&1 || fail "$kind as optional pictures: $(cat "$E2E_TMP/replay.out")"
    fi
    rm -rf "$game"
done

# A pipe as config.cfg: no settings, as without the file, and no wait on the pipe.
game=$(copy_game_dir)
rm -f "$game/config.cfg"
mkfifo "$game/config.cfg"
sizeless_start "$game"
[ -p "$game/config.cfg" ] || fail "the pipe as config.cfg was replaced"
rm -rf "$game"

# Pipes as input.cfg and map1.map: the title shows, the game plays with no
# keys bound and an empty level, Escape ends it, and both pipes are still there.
start_xvfb
game=$(copy_game_dir)
rm -f "$game/input.cfg" "$game/map1.map"
mkfifo "$game/input.cfg" "$game/map1.map"
start_game "$game"
focus_game
wait_until 10 shows_title "$E2E_TMP/title.png" || fail "no title with pipes as input.cfg and map1.map: $(game_output)"
leave_title
code=$(quit_game)
[ "$code" = 0 ] || fail "pipes as input.cfg and map1.map: exit $code: $(game_output)"
[ -p "$game/input.cfg" ] && [ -p "$game/map1.map" ] || fail "a pipe was replaced"
echo "hostile files ok"
