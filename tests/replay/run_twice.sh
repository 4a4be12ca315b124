#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two games in one process: FIRST.replay, then SECOND.replay after the game's
# state is reset, must each play frame for frame as in a process of its own.
# Both play the game folder's own level.
#   run_twice.sh RUNNER GAME_DIR FIRST.replay SECOND.replay
set -euo pipefail
runner=$1 game_dir=$2 first=$3 second=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$runner" "$first" "$game_dir" --out "$tmp/first"
"$runner" "$second" "$game_dir" --out "$tmp/second"
"$runner" "$first" "$game_dir" --then "$second" --out "$tmp/both"
if ! cmp -s <(cat "$tmp/first" "$tmp/second") "$tmp/both"; then
    diff -u <(cat "$tmp/first" "$tmp/second") "$tmp/both" | head -n 20 || true
    echo "The second game in the same process played otherwise than in a fresh one."
    exit 1
fi
echo "$(basename "$first") then $(basename "$second"): $(wc -l <"$tmp/both") frames as in fresh processes"
