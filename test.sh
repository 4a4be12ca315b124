#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test; then the replays and
# the end-to-end tests once more on sdl12-compat (Debian's co-installable
# build of it, beside the classic SDL 1.2), and the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure_packages.sh --for test

# The web build's tests need the browser set too; without it they are skipped.
web=yes
scripts/ensure_packages.sh --for browser || web=

jobs=$(nproc)

# run_suite DIR CMAKE_OPTION... [-- CTEST_OPTION...]
run_suite() {
  local dir=$1 configure=() tests=(); shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && { shift; tests=("$@"); }
  cmake -S . -B "$dir" "${configure[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "${tests[@]}")
}

echo "== plain build"
run_suite build -DLEDGESHOT_TESTS=ON -DLEDGESHOT_BENCH=ON

echo "== the replays and the end-to-end tests on sdl12-compat"
compat=/usr/lib/$(gcc -dumpmachine)/sdl12-compat
version=$(LD_LIBRARY_PATH=$compat build/tests/replay/ledgeshot-replay --sdl-version)
[ "${version##*.}" -ge 50 ] || { echo "FAIL: $compat does not give sdl12-compat (SDL $version)"; exit 1; }
echo "SDL $version from $compat"
(cd build && LD_LIBRARY_PATH=$compat ctest --output-on-failure -j "$jobs" -R '^replay_|_e2e$')

echo "== web build in headless Chromium"
if [ -n "$web" ]; then
  # The page as the README makes it: web/build.sh alone, its own game folder and all.
  env -u LEDGESHOT_NATIVE_BUILD web/build.sh
  bash web/browser_e2e.sh build build-web
else
  echo "SKIPPED: the web build and its browser tests need the browser set (scripts/ensure_packages.sh --list browser), which could not be installed here"
fi

echo "== fuzz smoke: every fuzz target for a few seconds"
fuzz/run.sh 3

echo "== sanitizer build"
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Without the real-time run through a level (flow_e2e): the sanitizers slow
# the game past what its timing allows; its parts run here in the unit tests.
run_suite build-sanitize -DLEDGESHOT_TESTS=ON -DLEDGESHOT_BENCH=OFF -DLEDGESHOT_SANITIZE=ON -- -E '^flow_e2e$'

