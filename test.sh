#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the replays and
# the end-to-end tests once more on sdl12-compat (Debian's co-installable
# build of it, beside the classic SDL 1.2), and the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh g++ cmake make pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libpng-dev libsdl-gfx1.2-dev \
  googletest libgtest-dev libbenchmark-dev xvfb xdotool imagemagick \
  desktop-file-utils appstream clang libclang-rt-dev libsdl1.2-compat

# The web build's tests need these too; without them they are skipped.
web=yes
tools/ensure_packages.sh emscripten chromium || web=

jobs=$(nproc)

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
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
  LEDGESHOT_NATIVE_BUILD=build web/build.sh build/web  # made by the suite's web_build test already
  bash web/browser_e2e.sh build build/web
else
  echo "SKIPPED: the web build and its browser tests need Debian's emscripten and chromium, which could not be installed here"
fi

echo "== fuzz smoke: every fuzz target for a few seconds"
fuzz/run.sh 3

echo "== sanitizer build"
export ASAN_OPTIONS=abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build-sanitize -DLEDGESHOT_TESTS=ON -DLEDGESHOT_BENCH=OFF -DLEDGESHOT_SANITIZE=ON
