#!/usr/bin/env bash
# Installs what is missing, builds the game and its default folder, and starts
# it through the launcher, in the player's own game folder (see the README).
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh g++ cmake make pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libpng-dev libsdl-gfx1.2-dev

cmake -S . -B build -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"

exec build/ledgeshot
