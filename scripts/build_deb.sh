#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb as Debian builds its packages: installed under /usr, with
# the hardening flags of dpkg-buildflags (fortify, stack protector, relro,
# now, PIE), then checks it with lintian, which must find no error and no
# warning, and shows hardening-check's view of every program.
#   scripts/build_deb.sh [OUTPUT_DIR]   (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure_packages.sh --for deb
out=$(realpath -m "${1:-build-deb}")

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flag() { dpkg-buildflags --get "$1"; }
cmake -S . -B "$out" -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR:STRING=games -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_CXX_FLAGS="$(flag CXXFLAGS) $(flag CPPFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" >/dev/null
cmake --build "$out" -j "${LEDGESHOT_JOBS:-$(nproc)}"
rm -f "$out"/ledgeshot_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
deb=$(ls "$out"/ledgeshot_*.deb)
echo "== package: $deb"

unpacked=$out/unpacked
rm -rf "$unpacked" && dpkg-deb -x "$deb" "$unpacked"
# PIE, stack protector, relro and now must show in every program. Fortify
# shows only where the compiler knew a buffer's size at some call, which in
# the game itself it never does (its memcpy calls copy what vectors hold).
echo "== hardening-check"
for program in "$unpacked"/usr/games/*; do
    [ -L "$program" ] && continue
    report=$(hardening-check "$program" || true)  # it fails on checks newer than Debian 12's flags
    echo "$report" | grep -E '^/|Position|Stack protected|Fortify|Read-only|Immediate'
    for feature in 'Position Independent Executable' 'Stack protected' 'Read-only relocations' 'Immediate binding'; do
        grep -q "$feature: yes" <<<"$report" || { echo "FAIL: $program lacks $feature"; exit 1; }
    done
done

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb"
echo "build_deb: $deb is hardened and lintian-clean"
