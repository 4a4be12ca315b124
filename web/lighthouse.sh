#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lighthouse's desktop and mobile scores for the page web/build.sh made,
# served from 127.0.0.1 as the README serves it, in the browser set's
# Chromium. Lighthouse 12.2.3 comes from npm into WEB_BUILD_DIR/lighthouse,
# installed there the first time. The scores go to the terminal and to
# WEB_BUILD_DIR/lighthouse-figures.txt, the reports beside them.
# Usage: web/lighthouse.sh [WEB_BUILD_DIR]   (build-web/ unless given)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath "${1:-$root/build-web}")
[ -f "$web/page/index.html" ] || { echo "lighthouse: no page in $web/page: run web/build.sh first" >&2; exit 1; }
"$root/scripts/ensure_packages.sh" --for browser
# The node here may bring its own npm; else Debian's.
command -v npm >/dev/null || "$root/scripts/ensure_packages.sh" --for lighthouse

tools="$web/lighthouse"
lighthouse="$tools/node_modules/.bin/lighthouse"
if [ ! -x "$lighthouse" ]; then
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save lighthouse@12.2.3 >/dev/null
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$web/page" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done

flags='--headless=new --disable-gpu'
[ "$(id -u)" -ne 0 ] || flags="$flags --no-sandbox"  # Chromium refuses to run as root otherwise
: >"$web/lighthouse-figures.txt"
for form in desktop mobile; do
    preset=()
    [ "$form" = mobile ] || preset=(--preset=desktop)
    "$lighthouse" "http://127.0.0.1:$port/" "${preset[@]}" --quiet --chrome-path="$(command -v chromium)" \
        --chrome-flags="$flags" --output=json --output-path="$web/lighthouse-$form.json"
    python3 - "$web/lighthouse-$form.json" "$form" >>"$web/lighthouse-figures.txt" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
scores = ' '.join(f'{name} {round(category["score"] * 100)}' for name, category in report['categories'].items())
audits = report['audits']
print(f'{sys.argv[2]}: {scores}; total blocking time {audits["total-blocking-time"]["numericValue"]:.0f} ms,'
      f' layout shift {audits["cumulative-layout-shift"]["numericValue"]:.3f},'
      f' largest contentful paint {audits["largest-contentful-paint"]["numericValue"]:.0f} ms')
PY
done
cat "$web/lighthouse-figures.txt"
