#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A CTest test of the plain build: the web build made beside it (BUILD_DIR/web)
# and the kept replays played under node, so a change that breaks either
# shows when it lands. Skipped (77) where emscripten is not installed;
# ./test.sh installs it.
# Usage: web/build_test.sh NATIVE_BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(realpath "$1")
if ! command -v emcc >/dev/null || ! command -v node >/dev/null; then
    echo "SKIPPED: no emscripten here (./test.sh installs Debian's)"
    exit 77
fi
# Niced: the suite's end-to-end tests, which watch the clock, run meanwhile.
LEDGESHOT_NATIVE_BUILD="$native" nice -n 10 "$root/web/build.sh" "$native/web" >"$native/web-build.log" 2>&1 ||
    { tail -n 40 "$native/web-build.log"; echo "FAIL: the web build failed (log: $native/web-build.log)"; exit 1; }
bash "$root/web/replay_node.sh" "$native" "$native/web"
