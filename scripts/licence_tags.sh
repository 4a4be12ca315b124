#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file opens with the project's licence tag (after a #! line or
# an HTML doctype). Lists the files that lack it and exits 1; with --add it
# puts the tag in instead.
#   scripts/licence_tags.sh [--add]
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
add=${1:-}

# The comment that carries the tag in file $1, or nothing for a file that has none.
comment_for() {
  case $1 in
    *.cpp | *.h | *.js) echo "// $tag" ;;
    *.6) echo ".\\\" $tag" ;;
    *.html) echo "<!-- $tag -->" ;;
    *.metainfo.xml.in) ;;  # its project_license says it
    */CMakeLists.txt | CMakeLists.txt | *.sh | *.py | *.cmake | *.sprites | *.sound | *.replay | *.pc | *.in | \
      data/levels/*.txt | data/levels/*/*.txt | tests/replay/*.txt | .ci/run) echo "# $tag" ;;
  esac
}

missing=0
while IFS= read -r file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  line=$(comment_for "$file")
  [ -n "$line" ] || continue
  head -n 3 "$file" | grep -qF "$tag" && continue
  if [ "$add" = --add ]; then
    first=$(head -n 1 "$file")
    if [[ $first == '#!'* || $first == '<!doctype'* ]]; then
      { echo "$first"; echo "$line"; tail -n +2 "$file"; } >"$file.tag" && cat "$file.tag" >"$file" && rm "$file.tag"
    else
      { echo "$line"; cat "$file"; } >"$file.tag" && cat "$file.tag" >"$file" && rm "$file.tag"
    fi
  else
    echo "no licence tag: $file"
    missing=1
  fi
done < <(git ls-files 2>/dev/null || find . -type f -not -path './build*' | sed 's|^\./||')
exit $missing
