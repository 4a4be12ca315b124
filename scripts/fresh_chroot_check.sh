#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shows that our scripts work on their own on a fresh Debian 12: each command
# runs as root in a chroot of its own, a copy of a minimal bookworm with
# nothing but the tracked files of this tree in /src, all at once. Needs root
# and a Debian mirror, so it is not part of ./test.sh.
#   scripts/fresh_chroot_check.sh COMMAND...
#   e.g. scripts/fresh_chroot_check.sh web/build.sh bench/run.sh 'fuzz/run.sh 5'
# The bookworm made by debootstrap is kept in build-fresh/bookworm for later
# runs; each command's output goes to build-fresh/logs/N.log. The scripts
# build with nproc jobs: run this under taskset to share fewer cores.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "fresh_chroot_check: run it as root (debootstrap and chroot need that)" >&2; exit 1; }
[ $# -gt 0 ] || { echo "usage: scripts/fresh_chroot_check.sh COMMAND..." >&2; exit 2; }

scripts/ensure_packages.sh --for fresh
cache=$(realpath -m build-fresh)
base=$cache/bookworm
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
rm -rf "$cache/logs" && mkdir -p "$cache/logs"  # only this run's

if [ ! -f "$base.done" ]; then
    echo "== a minimal Debian 12 in $base (once)"
    rm -rf --one-file-system "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log"; exit 1; }
    touch "$base.done"
fi

# The tracked files as they are now, edits not yet committed included.
tree=$(git stash create)
git archive --format=tar "${tree:-HEAD}" >"$cache/src.tar"

roots=()
cleanup() {
    local root
    for root in "${roots[@]}"; do
        umount "$root/proc" "$root/sys" "$root/dev/pts" "$root/dev/shm" 2>/dev/null || true
        rm -rf --one-file-system "$root"
    done
}
trap cleanup EXIT

pids=()
for ((i = 1; i <= $#; i++)); do
    command=${!i}
    root=$(mktemp -d "$cache/run.XXXXXX")
    roots+=("$root")
    cp -a "$base/." "$root/"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    mkdir "$root/src" && tar -xf "$cache/src.tar" -C "$root/src"
    # What a booted machine has: the tests open terminals (script) and take
    # /sys for a folder no one may write; Chromium shares memory in /dev/shm.
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mkdir -p "$root/dev/pts" && mount --bind /dev/pts "$root/dev/pts"
    mkdir -p "$root/dev/shm" && mount -t tmpfs tmpfs "$root/dev/shm"
    echo "== $i: $command (log: $cache/logs/$i.log)"
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive \
        bash -c "cd /src && $command" >"$cache/logs/$i.log" 2>&1 &
    pids+=($!)
done

failed=0
for n in "${!pids[@]}"; do
    i=$((n + 1))
    if wait "${pids[$n]}"; then result=passed; else result="FAILED with exit code $?"; failed=1; fi
    echo "== $i: ${!i}: $result"
    [ "$result" = passed ] || tail -n 20 "$cache/logs/$i.log"
done
exit $failed
