# SPDX-License-Identifier: GPL-3.0-or-later
# Builds ledgeshot-game once more, beside the build under test, with the
# tests and benchmarks off and every other flag the same, and compares the
# two byte for byte: what the tests link must never reach the game.
#   game_same_without_tests.sh SOURCE BUILD GAME BUILD_TYPE CXX_FLAGS LINKER_FLAGS
set -euo pipefail
source=$1 build=$2 game=$3
other=$build/without-tests
cmake -S "$source" -B "$other" -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF -DCMAKE_BUILD_TYPE="$4" \
    -DCMAKE_CXX_FLAGS="$5" -DCMAKE_EXE_LINKER_FLAGS="$6" >"$build/without-tests.log" 2>&1 ||
    { tail -20 "$build/without-tests.log"; exit 1; }
cmake --build "$other" --target ledgeshot-game -j 4 >>"$build/without-tests.log" 2>&1 ||
    { tail -20 "$build/without-tests.log"; exit 1; }
if ! cmp "$game" "$other/ledgeshot-game"; then
    echo "FAIL: the game built with the tests differs from the one built without them"
    command -v diffoscope >/dev/null && diffoscope "$game" "$other/ledgeshot-game" | head -40
    exit 1
fi
echo "the game is the same file with the tests built and without ($(stat -c %s "$game") bytes)"
