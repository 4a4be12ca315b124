#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one replay script and compares its lines with NAME.lines beside it;
# with --rerecord it writes NAME.lines instead. A NAME.txt beside the script
# is its level, built with ledgeshot-level; without one the game folder's own.
# On sdl12-compat the world must play exactly as in NAME.lines, but the screen
# differs (it blends the half-transparent digits a level apart), so there each
# frame's screen checksum is compared with NAME.sdl12-compat.screens instead.
#   run_replay.sh RUNNER LEVEL_TOOL GAME_DIR NAME.replay [--rerecord]
set -euo pipefail
runner=$1 ledgeshot_level=$2 game_dir=$3 script=$4 mode=${5:-}
base=${script%.replay}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

screens=
version=$("$runner" --sdl-version)
patch=${version##*.}
[ "$patch" -ge 50 ] && screens=$base.sdl12-compat.screens

level=()
if [ -f "$base.txt" ]; then
    "$ledgeshot_level" build "$base.txt" "$tmp/map1.map"
    level=(--map "$tmp/map1.map")
fi
"$runner" "$script" "$game_dir" "${level[@]}" --out "$tmp/lines"

without_screen() { sed 's/ screen [0-9a-f]*$//' "$1"; }
screen_of_frame() { awk '{ print $1, $NF }' "$1"; }

if [ "$mode" = --rerecord ]; then
    if [ -n "$screens" ]; then
        screen_of_frame "$tmp/lines" >"$screens"
        echo "recorded $screens ($(wc -l <"$tmp/lines") frames on SDL $version)"
    else
        cp "$tmp/lines" "$base.lines"
        echo "recorded $base.lines ($(wc -l <"$tmp/lines") frames)"
    fi
    exit 0
fi
[ -f "$base.lines" ] || { echo "no $base.lines yet: tests/replay/rerecord.sh BUILD_DIR makes it"; exit 1; }
differs() {
    if ! cmp -s "$1" "$2"; then
        diff -u "$1" "$2" | head -n 40 || true
        echo "The game played $(basename "$script") differently on SDL $version (first lines of the diff above)."
        echo "If the change is intended, re-record: tests/replay/rerecord.sh BUILD_DIR"
        exit 1
    fi
}
if [ -n "$screens" ]; then
    [ -f "$screens" ] || { echo "no $screens yet: tests/replay/rerecord.sh BUILD_DIR on sdl12-compat makes it"; exit 1; }
    differs <(without_screen "$base.lines") <(without_screen "$tmp/lines")
    differs "$screens" <(screen_of_frame "$tmp/lines")
else
    differs "$base.lines" "$tmp/lines"
fi
echo "$(basename "$script"): $(wc -l <"$tmp/lines") frames as expected on SDL $version"
