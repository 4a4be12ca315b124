#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game for the browser into build-web/ (or OUT_DIR): the page to
# publish in OUT_DIR/page (index.html, its scripts, the game's .js, .wasm and
# .data, the game folder baked in, gzipped), and the replay runner for node,
# ledgeshot-replay.js and .wasm.
# The game folder comes from a native build, made first in OUT_DIR/native
# unless LEDGESHOT_NATIVE_BUILD names one that exists already.
# Usage: web/build.sh [OUT_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-web}")
native=$(realpath -m "${LEDGESHOT_NATIVE_BUILD:-$out/native}")
jobs=${LEDGESHOT_JOBS:-$(nproc)}

"$root/scripts/ensure_packages.sh" --for web

echo "== game folder (native build in $native)"
if [ ! -f "$native/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$native" -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF >/dev/null
fi
cmake --build "$native" -j "$jobs" --target game_settings default_level game_pictures ledgeshot-key-names tool_kit desktop_icons
SDL_VIDEODRIVER=dummy "$native/ledgeshot-key-names" >"$native/key_names.js"

echo "== web build in $out"
# Debian's emcc runs on whatever node is first on PATH; its JS tools need
# Debian's own node modules. Only the emulation's sdl.pc may be seen.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export PKG_CONFIG_LIBDIR="$root/web/pkgconfig" PKG_CONFIG_PATH=
emcmake cmake -S "$root/web" -B "$out" -DLEDGESHOT_GAME_FOLDER="$native/game" -DLEDGESHOT_KEY_NAMES="$native/key_names.js" -DLEDGESHOT_FONT_TABLE="$native/tools/kit/font_glyphs.cpp" -DLEDGESHOT_ICONS="$native/packaging/icons" >/dev/null
cmake --build "$out" -j "$jobs"
echo "== the page to publish: $out/page"
ls -l "$out"/page "$out"/ledgeshot-replay.{js,wasm}
