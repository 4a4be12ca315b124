#!/usr/bin/env bash
# Installs what is missing, builds the game and its folder, and starts it.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure_packages.sh g++ cmake make pkg-config libsdl1.2-dev libpng-dev

cmake -S . -B build -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"

cd build/game
exec ../ledgeshot
