#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages (scripts/build_deb.sh), installs them in a fresh Debian 12 chroot made by
# debootstrap, and plays it there headless (Xvfb and xdotool) as a new player.
# Needs root and a Debian mirror, so it is not part of ./test.sh.
#   scripts/deb_chroot_check.sh [--sdl12-compat] [OUTPUT_DIR]   (default: build-deb)
# OUTPUT_DIR gets the .deb and the screenshots taken in the chroot.
# --sdl12-compat: the chroot's SDL 1.2 is sdl12-compat (the shim set of
# scripts/ensure_packages.sh, in place of the classic library), as on a
# player's system that ships only that.
set -euo pipefail
cd "$(dirname "$0")/.."
compat=
if [ "${1:-}" = --sdl12-compat ]; then compat=yes; shift; fi
[ "$(id -u)" -eq 0 ] || { echo "deb_chroot_check: run it as root (debootstrap and chroot need that)" >&2; exit 1; }

scripts/ensure_packages.sh --for deb
out=$(realpath -m "${1:-build-deb}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

# The package as Debian would build it: hardened, and lintian-clean where lintian is.
scripts/build_deb.sh "$out"
deb=$(ls "$out"/ledgeshot_*.deb)
data=$(ls "$out"/ledgeshot-data_*.deb)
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

install -m 644 "$deb" "$data" "$root/tmp/"
install -m 755 scripts/ensure_packages.sh "$root/tmp/"
in_root apt-get update -qq
if [ -n "$compat" ]; then
    echo "== sdl12-compat as the system's SDL 1.2 ($(scripts/ensure_packages.sh --list shim))"
    in_root /tmp/ensure_packages.sh --for shim >"$out/apt.log" 2>&1 ||
        { tail -20 "$out/apt.log"; exit 1; }
fi
echo "== installing the package with its dependencies, then once more with dpkg -i"
in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" "/tmp/$(basename "$data")" \
    >>"$out/apt.log" 2>&1 || { tail -20 "$out/apt.log"; exit 1; }
in_root dpkg -i "/tmp/$(basename "$deb")" "/tmp/$(basename "$data")" >>"$out/apt.log" 2>&1 ||
    { tail -20 "$out/apt.log"; exit 1; }
in_root dpkg -s ledgeshot | grep -E '^(Status|Version)'
if [ -n "$compat" ]; then
    # The shim must still be the SDL the game runs on: had installing the package
    # brought the classic library back, it would have removed the shim.
    sdl=$(in_root ldd /usr/games/ledgeshot-game | grep -o '/[^ ]*libSDL-1.2[^ ]*')
    file=$(in_root readlink -f "$sdl")
    owner=$(in_root dpkg -S "$file" | cut -d: -f1)
    from=$(in_root dpkg-query -W -f='${source:Package}' "$owner")
    echo "the game's SDL 1.2: $sdl -> $file ($owner, from $from)"
    [ "$from" = sdl12-compat ] || { echo "FAIL: the game does not run on sdl12-compat"; exit 1; }
fi

# Only for playing it here: an X server, a hand on the keys, a camera.
in_root /tmp/ensure_packages.sh --for play >>"$out/apt.log" 2>&1 ||
    { tail -20 "$out/apt.log"; exit 1; }
in_root useradd --create-home player

cat >"$root/tmp/play.sh" <<'PLAY'
set -u
export HOME=/home/player
cd "$HOME"
# A display Xvfb picks itself: chroots share the host's abstract X sockets, so a
# fixed number would meet another run's server (or a test's) and play on that.
fifo=$(mktemp -u /tmp/displayfd.XXXXXX) && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"' EXIT
read -r -t 20 number <"$fifo" || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$number
# A new player's PATH, as a login shell gives it: the game's command is in /usr/games.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
[ "$(command -v ledgeshot)" = /usr/games/ledgeshot ] || { echo "FAIL: ledgeshot is $(command -v ledgeshot)"; exit 1; }
ledgeshot --play >game.out 2>&1 &
game=$!
game_window() {
    local pid
    for pid in "$game" $(pgrep -P "$game"); do xdotool search --onlyvisible --pid "$pid" 2>/dev/null; done | head -n 1
}
for _ in $(seq 600); do window=$(game_window); [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || { echo "FAIL: no window: $(cat game.out)"; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
[[ $class == *'"io.github.ledgeshot.Ledgeshot"'* ]] || { echo "FAIL: the window's class is $class"; exit 1; }
xdotool windowfocus --sync "$window"
sleep 2
import -window root title.png
difference=$(compare -metric AE title.png /usr/share/ledgeshot/images/image2.bmp null: 2>&1 | cut -d' ' -f1)
[ "${difference%.*}" -lt 1000 ] || { echo "FAIL: the title is not on the screen ($difference pixels differ)"; exit 1; }
xdotool keydown space; sleep 1; xdotool keyup space; sleep 1
import -window root playing.png
xdotool keydown Escape
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && { echo "FAIL: the game did not end on Escape: $(cat game.out)"; kill "$game"; exit 1; }
code=0
wait "$game" || code=$?
xdotool keyup Escape
[ "$code" -eq 0 ] || { echo "FAIL: Space then Escape gave exit code $code: $(cat game.out)"; exit 1; }
diff -r /usr/share/ledgeshot .local/share/ledgeshot >/dev/null || { echo "FAIL: the player's folder is not filled"; exit 1; }
echo "played: exit code $code; $(cat game.out); window $class"
old=$(ledgeshot-play --help 2>&1) && [[ $old == *"now called ledgeshot"* ]] || { echo "FAIL: ledgeshot-play: $old"; exit 1; }
echo "ledgeshot-play: $(head -n 1 <<<"$old")"
for page in ledgeshot ledgeshot-game ledgeshot-play ledgeshot-edit ledgeshot-level ledgeshot-bind; do
    [ -e "/usr/share/man/man6/$page.6.gz" ] || { echo "FAIL: no man page $page(6)"; exit 1; }
done
# dh_compress has the longer docs compressed, as Debian wants them.
[ -f /usr/share/doc/ledgeshot/README.md.gz ] && [ -f /usr/share/doc/ledgeshot/docs/levels.md.gz ] &&
    [ -f /usr/share/doc/ledgeshot/copyright ] && [ -f /usr/share/doc/ledgeshot-data/copyright ] ||
    { echo "FAIL: the docs are not installed"; exit 1; }
echo "keys: $(ledgeshot-bind --show)"
echo "level: $(ledgeshot-level check .local/share/ledgeshot/map1.map)"
PLAY
echo "== playing as a new player"
in_root runuser -u player -- bash /tmp/play.sh
cp "$root/home/player/title.png" "$root/home/player/playing.png" "$out"/
echo "deb_chroot_check: the package installs and plays on Debian 12 (screenshots in $out)"
