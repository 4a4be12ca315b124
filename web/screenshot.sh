#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Refreshes docs/web.png, the page of the web build in headless Chromium a
# moment into play, and docs/web-editor.png, the page's level editor. Usage: web/screenshot.sh [WEB_BUILD_DIR] (default build-web; run web/build.sh first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=$(realpath "${1:-$root/build-web}")
[ -f "$web/page/ledgeshot.wasm.gz" ] || { echo "no web build in $web: run web/build.sh first" >&2; exit 1; }
"$root/scripts/ensure_packages.sh" --for browser
python3 "$root/web/chromium.py" --page "$web/page" "$root/docs/web.png"
python3 "$root/web/chromium.py" --editor "$web/page" "$root/docs/web-editor.png"
echo "wrote $root/docs/web.png and $root/docs/web-editor.png"
