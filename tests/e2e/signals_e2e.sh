#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+C and kill stop the game, although closing its window does not.
set -u
source "$(dirname "$0")/lib.sh"

for signal in INT TERM; do
    dir=$(copy_game_dir)
    (cd "$dir" && SDL_VIDEODRIVER=dummy exec "$E2E_BINARY") &
    game=$!
    sleep 1
    kill -0 "$game" 2>/dev/null || fail "the game ended before SIG$signal"
    kill -"$signal" "$game"
    for ((i = 0; i < 50; i++)); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        kill -KILL "$game"
        fail "SIG$signal did not stop the game"
    fi
    wait "$game"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" -eq "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
done
echo "signals stop the game"
