#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The kept replays, played by the replay runner built to wasm, under node:
# each frame's line must be the native game's expected line. The screen's
# checksum is left out on both sides: the web build draws on a canvas (none
# under node), in another pixel layout than the native screen.
# Usage: web/replay_node.sh NATIVE_BUILD_DIR WEB_BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath "$1")
web=$(realpath "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

without_screen() { sed 's/ screen [0-9a-f]*$//' "$1"; }

failed=0
for script in "$root"/tests/replay/*.replay; do
    base=${script%.replay}
    name=$(basename "$base")
    level=()
    if [ -f "$base.txt" ]; then
        "$native/ledgeshot-level" build "$base.txt" "$tmp/$name.map" >/dev/null
        level=(--map "$tmp/$name.map")
    fi
    if ! node "$web/ledgeshot-replay.js" "$script" "$native/game" "${level[@]}" --out "$tmp/$name.lines" \
            >"$tmp/$name.log" 2>&1; then
        echo "FAIL: $name: the runner failed under node:"; head -c 2000 "$tmp/$name.log"; echo
        failed=1
        continue
    fi
    if ! diff -u <(without_screen "$base.lines") <(without_screen "$tmp/$name.lines") >"$tmp/$name.diff"; then
        echo "FAIL: $name: under node the game played differently from the native expected lines:"
        head -n 20 "$tmp/$name.diff"
        failed=1
        continue
    fi
    echo "$name: $(wc -l <"$tmp/$name.lines") frames as natively"
done
[ "$failed" = 0 ] || exit 1
echo "PASS"
