#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and its default folder, and starts
# it through the launcher, in the player's own game folder (see the README).
set -euo pipefail
cd "$(dirname "$0")"

scripts/ensure_packages.sh --for build

cmake -S . -B build -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"

exec build/ledgeshot
