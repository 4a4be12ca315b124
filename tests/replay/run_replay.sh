#!/usr/bin/env bash
# Plays one replay script and compares its lines with NAME.lines beside it;
# with --rerecord it writes NAME.lines instead. A NAME.txt beside the script
# is its level, built with ledgeshot-level; without one the game folder's own.
#   run_replay.sh RUNNER LEVEL_TOOL GAME_DIR NAME.replay [--rerecord]
set -euo pipefail
runner=$1 ledgeshot_level=$2 game_dir=$3 script=$4 mode=${5:-}
base=${script%.replay}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

level=()
if [ -f "$base.txt" ]; then
    "$ledgeshot_level" build "$base.txt" "$tmp/map1.map"
    level=(--map "$tmp/map1.map")
fi
"$runner" "$script" "$game_dir" "${level[@]}" --out "$tmp/lines"

if [ "$mode" = --rerecord ]; then
    cp "$tmp/lines" "$base.lines"
    echo "recorded $base.lines ($(wc -l <"$tmp/lines") frames)"
    exit 0
fi
[ -f "$base.lines" ] || { echo "no $base.lines yet: tests/replay/rerecord.sh BUILD_DIR makes it"; exit 1; }
if ! cmp -s "$base.lines" "$tmp/lines"; then
    diff -u "$base.lines" "$tmp/lines" | head -n 40 || true
    echo "The game played $(basename "$script") differently (first lines of the diff above)."
    echo "If the change is intended, re-record: tests/replay/rerecord.sh BUILD_DIR"
    exit 1
fi
echo "$(basename "$script"): $(wc -l <"$tmp/lines") frames as expected"
