#!/usr/bin/env bash
# Builds the .deb with CPack, installs it in a fresh Debian 12 chroot made by
# debootstrap, and plays it there headless (Xvfb and xdotool) as a new player.
# Needs root and a Debian mirror, so it is not part of ./test.sh.
#   tools/deb_chroot_check.sh [--sdl12-compat] [OUTPUT_DIR]   (default: build-deb)
# OUTPUT_DIR gets the .deb and the screenshots taken in the chroot.
# --sdl12-compat: the chroot's SDL 1.2 is sdl12-compat (libsdl1.2-compat-shim,
# in place of the classic library), as on a player's system that ships only that.
set -euo pipefail
cd "$(dirname "$0")/.."
compat=
if [ "${1:-}" = --sdl12-compat ]; then compat=yes; shift; fi
[ "$(id -u)" -eq 0 ] || { echo "deb_chroot_check: run it as root (debootstrap and chroot need that)" >&2; exit 1; }

tools/ensure_packages.sh g++ cmake make pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libpng-dev dpkg-dev file debootstrap
out=$(realpath -m "${1:-build-deb}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

cmake -S . -B "$out" -DLEDGESHOT_TESTS=OFF -DLEDGESHOT_BENCH=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j "${LEDGESHOT_JOBS:-$(nproc)}"
rm -f "$out"/ledgeshot_*.deb
(cd "$out" && cpack -G DEB)
deb=$(ls "$out"/ledgeshot_*.deb)
echo "== package: $deb"
dpkg-deb --field "$deb" Depends

root=$(mktemp -d /var/tmp/ledgeshot-chroot.XXXXXX)
chmod 755 "$root"  # it becomes everyone's /
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "== a fresh Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
    { tail -20 "$out/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

install -m 644 "$deb" "$root/tmp/"
in_root apt-get update -qq
if [ -n "$compat" ]; then
    echo "== sdl12-compat as the system's SDL 1.2 (libsdl1.2-compat-shim)"
    in_root apt-get install -y -qq --no-install-recommends libsdl1.2-compat-shim >"$out/apt.log" 2>&1 ||
        { tail -20 "$out/apt.log"; exit 1; }
fi
echo "== installing the package with its dependencies, then once more with dpkg -i"
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >>"$out/apt.log" 2>&1 ||
    { tail -20 "$out/apt.log"; exit 1; }
in_root dpkg -i "/tmp/$(basename "$deb")" >>"$out/apt.log" 2>&1 || { tail -20 "$out/apt.log"; exit 1; }
in_root dpkg -s ledgeshot | grep -E '^(Status|Version)'
if [ -n "$compat" ]; then
    # The shim must still be the SDL the game runs on, not a classic library pulled in beside it.
    in_root dpkg-query -W -f='${Status}' libsdl1.2debian 2>/dev/null | grep -q 'install ok installed' &&
        { echo "FAIL: installing the package brought the classic SDL 1.2 back"; exit 1; }
    sdl=$(in_root sh -c 'ldd "$(command -v ledgeshot || ls /usr/games/ledgeshot /usr/bin/ledgeshot 2>/dev/null | head -n 1)"' | grep -o '/[^ ]*libSDL-1.2[^ ]*')
    echo "the game's SDL 1.2: $sdl -> $(in_root readlink -f "$sdl") ($(in_root dpkg -S "$(in_root readlink -f "$sdl")" | cut -d: -f1))"
    in_root dpkg -S "$(in_root readlink -f "$sdl")" | grep -q libsdl1.2-compat ||
        { echo "FAIL: the game does not run on sdl12-compat"; exit 1; }
fi

# Only for playing it here: an X server, a hand on the keys, a camera.
in_root apt-get install -y -qq --no-install-recommends xvfb xdotool imagemagick >>"$out/apt.log" 2>&1 ||
    { tail -20 "$out/apt.log"; exit 1; }
in_root useradd --create-home player

cat >"$root/tmp/play.sh" <<'PLAY'
set -u
export HOME=/home/player
cd "$HOME"
Xvfb :7 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"' EXIT
export DISPLAY=:7
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
ledgeshot-play --play >game.out 2>&1 &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window: $(cat game.out)"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 2
import -window root title.png
difference=$(compare -metric AE title.png /usr/share/ledgeshot/images/image2.bmp null: 2>&1 | cut -d' ' -f1)
[ "${difference%.*}" -lt 1000 ] || { echo "FAIL: the title is not on the screen ($difference pixels differ)"; exit 1; }
xdotool keydown space; sleep 1; xdotool keyup space; sleep 1
import -window root playing.png
xdotool keydown Escape
code=0
wait "$game" || code=$?
xdotool keyup Escape
[ "$code" -eq 0 ] || { echo "FAIL: Space then Escape gave exit code $code: $(cat game.out)"; exit 1; }
diff -r /usr/share/ledgeshot .local/share/ledgeshot >/dev/null || { echo "FAIL: the player's folder is not filled"; exit 1; }
echo "played: exit code $code; $(cat game.out)"
echo "keys: $(ledgeshot-bind --show)"
echo "level: $(ledgeshot-level check .local/share/ledgeshot/map1.map)"
PLAY
echo "== playing as a new player"
in_root runuser -u player -- bash /tmp/play.sh
cp "$root/home/player/title.png" "$root/home/player/playing.png" "$out"/
echo "deb_chroot_check: the package installs and plays on Debian 12 (screenshots in $out)"
