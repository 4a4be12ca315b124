#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from debian/ as Debian builds them
# (dpkg-buildpackage -us -uc: the source package, ledgeshot and
# ledgeshot-data), in a copy of the tracked files (edits not yet committed
# included; outside a git checkout, every file but build folders), so that
# neither the tree nor the folder above it gets build output. Then lintian on the source and the binary packages must report no
# error and no warning, and every program must show hardening-check's
# PIE, stack protector, relro and now.
#   scripts/build_deb.sh [OUTPUT_DIR]   (default: build-deb)
# DEB_BUILD_OPTIONS=nocheck builds without the tests, as Debian's tools do.
# SOURCE_DATE_EPOCH, the time every file of the packages carries, defaults
# to the last commit's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure_packages.sh --for deb
out=$(realpath -m "${1:-build-deb}")

version=$(dpkg-parsechangelog -S Version)
rm -rf "$out" && mkdir -p "$out"
if git rev-parse --git-dir >/dev/null 2>&1; then
    tree=$(git stash create)
    git archive --prefix="ledgeshot-$version/" "${tree:-HEAD}" | tar -x -C "$out"
else  # a tree without its history, as a fresh machine gets it: all but build output
    mkdir "$out/ledgeshot-$version"
    tar -c --exclude='./build*' --exclude='./obj-*' --exclude='./debian/.debhelper' . | tar -x -C "$out/ledgeshot-$version"
fi
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit_time=$(git log -1 --format=%ct 2>/dev/null); then
    export SOURCE_DATE_EPOCH=$commit_time
fi

echo "== dpkg-buildpackage in $out (log: $out/build.log)"
(cd "$out/ledgeshot-$version" && dpkg-buildpackage -us -uc -j"${LEDGESHOT_JOBS:-$(nproc)}") >"$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log"; exit 1; }
ls "$out"/*.deb

unpacked=$out/unpacked
dpkg-deb -x "$out/ledgeshot_${version}_$(dpkg --print-architecture).deb" "$unpacked"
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
rm -rf "$unpacked"

echo "== lintian -I --pedantic, source and binary"
lintian --fail-on error,warning -I --pedantic "$out"/ledgeshot_*.changes
echo "build_deb: the packages in $out are hardened and lintian-clean"
