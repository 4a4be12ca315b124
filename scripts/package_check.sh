#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package test. Builds the Debian packages twice with scripts/build_deb.sh
# (lintian and hardening-check included), at once, in two folders of
# different names and depths: one with the tests built and run, as Debian's
# builders do, one with DEB_BUILD_OPTIONS=nocheck. Every .deb of the one must
# be the same file as the other's: neither the build folder, nor the time, nor
# the tests leave a trace in a package. Then piuparts installs, removes and
# purges the packages in a fresh Debian 12.
# Needs root and a Debian mirror (piuparts), and takes a few minutes, so it
# is not part of ./test.sh, whose suite compares the game built with and
# without the tests (game_same_without_tests).
#   scripts/package_check.sh [OUTPUT_DIR]   (default: build-package)
# The Debian 12 piuparts starts from is made once and kept in
# OUTPUT_DIR/bookworm.tar.gz.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package_check: run it as root (piuparts needs that)" >&2; exit 1; }
scripts/ensure_packages.sh --for deb
out=$(realpath -m "${1:-build-package}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=$(( ($(nproc) + 1) / 2 ))

one=$out/one
two=$out/second/build
rm -rf "$one" "$out/second" && mkdir -p "$out"
echo "== two builds: with the tests in $one, without in $two"
LEDGESHOT_JOBS=$jobs scripts/build_deb.sh "$one" >"$out/one.log" 2>&1 &
first=$!
DEB_BUILD_OPTIONS=nocheck LEDGESHOT_JOBS=$jobs scripts/build_deb.sh "$two" >"$out/two.log" 2>&1 &
second=$!
failed=
wait "$first" || { echo "FAIL: the build with the tests: $(tail -30 "$out/one.log")"; failed=yes; }
wait "$second" || { echo "FAIL: the build without the tests: $(tail -30 "$out/two.log")"; failed=yes; }
[ -z "$failed" ] || exit 1
sed -n '/^== lintian/,$p' "$out/one.log"

echo "== the packages of both builds, byte for byte"
debs=$(cd "$one" && ls ./*.deb)
for deb in $debs; do
    if cmp "$one/$deb" "$two/$deb"; then
        echo "same: ${deb#./} ($(stat -c %s "$one/$deb") bytes)"
    else
        diffoscope "$one/$deb" "$two/$deb" | head -60
        echo "FAIL: ${deb#./} differs between the two builds"
        failed=yes
    fi
done
[ -z "$failed" ] || exit 1

echo "== piuparts: install, remove and purge in a fresh Debian 12"
base=$out/bookworm.tar.gz
if [ -f "$base" ]; then
    start=(-b "$base")
else
    start=(-s "$base")  # made this once and kept
fi
version=$(dpkg-parsechangelog -S Version)
piuparts -d bookworm -m "$mirror" --no-upgrade-test "${start[@]}" -t /var/tmp \
    "$one/ledgeshot_${version}_$(dpkg --print-architecture).deb" "$one/ledgeshot-data_${version}_all.deb" \
    >"$out/piuparts.log" 2>&1 || { tail -40 "$out/piuparts.log"; echo "FAIL: piuparts"; exit 1; }
tail -1 "$out/piuparts.log"
echo "package_check: reproducible, lintian-clean and piuparts-clean (logs in $out)"
