#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The one list of the Debian packages our scripts need, in named sets, and the
# installer of those not there yet.
#   scripts/ensure_packages.sh --for SET...   installs what the sets need
#   scripts/ensure_packages.sh --list SET...  prints their packages, one a line
set -euo pipefail

# A package and the sets that need it. A new package is one line here.
packages='
g++                   build
cmake                 build
make                  build
pkg-config            build
libsdl1.2-dev         build
libpng-dev            build
libsdl-mixer1.2-dev   build
libsdl1.2-compat      test
libsdl1.2-compat-shim shim
googletest            test fuzz
libgtest-dev          test fuzz deb
libbenchmark-dev      test fuzz bench
clang                 test fuzz
libclang-rt-dev       test fuzz
xvfb                  test bench screenshots play
xdotool               test bench screenshots play
x11-utils             test play
procps                test play
imagemagick           test screenshots play
fontconfig            screenshots
fonts-dejavu-core     screenshots browser
desktop-file-utils    test deb
appstream             test deb
time                  bench
emscripten            web
python3-markdown      web
terser                web
zopfli                web
chromium              browser
npm                   lighthouse
dpkg-dev              deb
build-essential       deb
file                  deb
lintian               deb
devscripts            deb
debhelper             deb
piuparts              deb
diffoscope-minimal    deb
debootstrap           deb fresh
git                   fresh
clang-format          format
'
# Sets that take in another whole set. Every configure needs the build set
# (the plain build that fuzz/run.sh configures builds the tests and benchmarks
# too, hence theirs in fuzz). play is what the .deb check installs in its
# chroot beside the package, shim the SDL 1.2 it puts in place of the classic
# library for its sdl12-compat run; fresh is what the fresh-machine check needs.
wider='
test     build
web      build
browser  web
lighthouse browser
bench    build
fuzz     build
deb      build
'
known_sets=$( (awk '{ for (i = 2; i <= NF; i++) print $i }' <<<"$packages"; echo $wider | tr ' ' '\n') | sort -u)

usage() {
  echo "usage: scripts/ensure_packages.sh --for|--list SET..." >&2
  echo "sets: $(echo $known_sets)" >&2
  exit 2
}

# The sets named and every set they take in.
expand() {
  local set inner
  for set in "$@"; do
    echo "$set"
    for inner in $(awk -v s="$set" '$1 == s { print $2 }' <<<"$wider"); do expand "$inner"; done
  done
}

list() {
  local sets
  sets=$(expand "$@" | sort -u)
  awk -v sets="$sets" 'BEGIN { n = split(sets, s, "\n"); for (i = 1; i <= n; i++) want[s[i]] = 1 }
                       NF { for (i = 2; i <= NF; i++) if ($i in want) { print $1; next } }' <<<"$packages"
}

[ $# -ge 2 ] || usage
mode=$1; shift
for set in "$@"; do
  grep -qxF "$set" <<<"$known_sets" || { echo "ensure_packages: no set called '$set'" >&2; usage; }
done
case $mode in
  --list) list "$@"; exit 0 ;;
  --for) mapfile -t wanted < <(list "$@") ;;
  *) usage ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Installing needs root and there is no sudo here; as root, run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
