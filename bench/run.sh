#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds with optimisation and prints the table of docs/performance.md: each
# case as time per call and as a ratio to the two floors measured in the same
# run, then the running game's peak memory on the default and the full level.
# Not part of ./test.sh. Usage: bench/run.sh [BUILD_DIR] (default build-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure_packages.sh --for bench

build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The full level: every slot filled, odd slots on the first screen (the
# player starts at 0,0 on a 640x480 screen), even slots far to the right.
cp -r "$build/game" "$work/game"
awk 'function place(kind, slot, extra) {
       if (slot % 2) { x = -300 + (slot * 37) % 580; y = -100 + (slot * 53) % 350 }
       else { x = 100000 + slot * 50; y = (slot * 53) % 350 }
       printf "%s x=%d y=%d %s\n", kind, x, y, extra
     }
     BEGIN {
       for (s = 1; s <= 5000; s++) place("platform", s, "image=" (s % 5 + 1))
       for (s = 1; s <= 5000; s++) place("enemy", s, "type=" (s % 5 + 1))
       for (s = 1; s <= 1000; s++) place("mask", s, "image=" (s % 3 + 1))
     }' >"$work/full.txt"
"$build/ledgeshot-level" build "$work/full.txt" "$work/game/full.map"

echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) threads"
echo

(cd "$work/game" && SDL_VIDEODRIVER=dummy "$OLDPWD/$build/bench/cases_bench" \
  --benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null) >"$work/cases.csv"

# The median of five runs, in microseconds; the two floors are the first two rows.
awk -F, '
  $1 !~ /_median"$/ { next }
  {
    name = $1; gsub(/"/, "", name); sub(/^BM_/, "", name); sub(/_median$/, "", name)
    t = $4; if ($5 == "ns") t /= 1000; if ($5 == "ms") t *= 1000
    names[++n] = name; times[n] = t
  }
  END {
    printf "| Case | Time per call | × yardstick (a) | × screen copy (b) |\n|---|---|---|---|\n"
    for (i = 1; i <= n; i++)
      printf "| %s | %.3f ms | %.2f | %.1f |\n", names[i], times[i] / 1000, times[i] / times[1], times[i] / times[2]
  }' "$work/cases.csv"

# Peak memory of the real game in a private X server: past the title with
# Space, a few seconds of play, then Escape.
fifo="$work/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
unset SDL_VIDEODRIVER

peak_memory() {
  local level=$1 dir="$work/run-$1" window
  cp -r "$work/game" "$dir"
  [ "$level" = full ] && cp "$dir/full.map" "$dir/map1.map"
  # The game under timeout, so a missed key cannot keep it running; time's
  # figure covers every process below it.
  (cd "$dir" && exec /usr/bin/time -v -o "$dir/time.txt" timeout 60 "$OLDPWD/$build/ledgeshot" >/dev/null 2>&1) &
  local runner=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ledgeshot$' | head -n 1)
  xdotool windowfocus --sync "$window"
  xdotool keydown --window "$window" space; sleep 1; xdotool keyup --window "$window" space
  sleep 2
  xdotool keydown --window "$window" Escape
  wait "$runner"
  xdotool keyup Escape
  awk -F': ' '/Maximum resident set size/ { printf "%.1f MiB", $2 / 1024 }' "$dir/time.txt"
}
echo
echo "| Peak memory of the running game | |"
echo "|---|---|"
echo "| default level | $(peak_memory default) |"
echo "| full level | $(peak_memory full) |"
