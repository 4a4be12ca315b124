#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Long runs: 30,000 frames on the default level, on a full level (5000
# platforms, 5000 enemies of all five types, 1000 masks) and in game over with
# the particle table full, each under the plain and the sanitizer build, played
# by ledgeshot-replay. Each must end cleanly with no sanitizer report (leaks
# included), and leave its game folder as it was (the replay runner checks);
# in a plain build its memory must stay flat once under way (a sanitizer
# build's grows while freed blocks wait in ASan's quarantine). Prints one line
# of figures per run. LONG_RUN_FRAMES sets another length.
#   tests/long_run.sh [BUILD_DIR...]     (default: build build-sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build build-sanitize)
frames=${LONG_RUN_FRAMES:-30000}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# A play that keeps busy: walking both ways, jumping and firing in turn.
{
    echo "0 key down 32"
    echo "1 key up 32"
    for ((f = 10; f + 200 < frames; f += 200)); do
        echo "$f key down 275"; echo "$((f + 5)) key down 120"; echo "$((f + 40)) key down 122"
        echo "$((f + 45)) key up 122"; echo "$((f + 90)) key up 275"; echo "$((f + 95)) key up 120"
        echo "$((f + 100)) key down 276"; echo "$((f + 140)) key down 122"; echo "$((f + 145)) key up 122"
        echo "$((f + 190)) key up 276"
    done
    echo "$frames end"
} >"$tmp/busy.replay"
# Game over from the start: the player lands in a swarm of wisps.
printf '0 key down 32\n1 key up 32\n%d end\n' "$frames" >"$tmp/game_over.replay"

# The full level: every slot used, every enemy type, spread along a long floor.
{
    for ((n = 0; n < 5000; n++)); do
        echo "platform x=$((n * 70 - 175000)) y=$((150 - n % 5 * 40)) image=$((n % 5 + 1))"
        echo "enemy x=$((n * 70 - 174980)) y=$((100 - n % 7 * 20)) type=$((n % 5 + 1)) hit_points=$((n % 3))"
    done
    for ((m = 0; m < 1000; m++)); do
        echo "mask x=$((m * 350 - 175000)) y=$((202 - m % 3 * 30)) image=$((m % 3 + 1))"
    done
} >"$tmp/full.txt"

printf '%-10s %-14s %8s %9s %9s %8s  %s\n' build run frames "rss MiB" "growth" seconds result
failed=0
for build in "${builds[@]}"; do
    runner=$build/tests/replay/ledgeshot-replay
    "$build/ledgeshot-level" build "$tmp/full.txt" "$tmp/full.map"
    "$build/ledgeshot-level" build tests/replay/die.txt "$tmp/die.map"
    for run in default full game_over; do
        case $run in
            default) args=("$tmp/busy.replay" "$build/game") ;;
            full) args=("$tmp/busy.replay" "$build/game" --map "$tmp/full.map") ;;
            game_over) args=("$tmp/game_over.replay" "$build/game" --map "$tmp/die.map" --fill-particles) ;;
        esac
        start=$SECONDS
        rm -f "$tmp/lines"
        "$runner" "${args[@]}" --out "$tmp/lines" 2>"$tmp/err" &
        pid=$!
        # Memory after start-up, then its highest: sampled every second.
        first= highest=0
        while kill -0 "$pid" 2>/dev/null; do
            rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            if [ -n "$rss" ] && [ -f "$tmp/lines" ] && [ "$(wc -l <"$tmp/lines")" -gt 100 ]; then
                first=${first:-$rss}
                [ "$rss" -gt "$highest" ] && highest=$rss
            fi
            sleep 1
        done
        result=ok
        wait "$pid" || result="FAILED: $(head -c 300 "$tmp/err")"
        grep -q "Sanitizer" "$tmp/err" && result="FAILED: sanitizer report: $(grep -m1 Sanitizer "$tmp/err")"
        played=0
        [ -f "$tmp/lines" ] && played=$(wc -l <"$tmp/lines")
        [ "$played" -eq "$frames" ] || result="FAILED: $played frames"
        growth=$(( (${highest:-0} - ${first:-0}) / 1024 ))
        # Flat: no more than a MiB above what it held once under way.
        if [ "$growth" -gt 1 ] && ! grep -q 'SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
            result="FAILED: memory grew by $growth MiB"
        fi
        [ "$result" = ok ] || failed=1
        printf '%-10s %-14s %8s %9s %9s %8s  %s\n' "$(basename "$build")" "$run" "$played" \
            "$(( ${highest:-0} / 1024 ))" "$growth" "$((SECONDS - start))" "$result"
    done
done
exit $failed
