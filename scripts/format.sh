#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats C++ sources in the house style of .clang-format: the files named,
# or every one under tools/ when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure_packages.sh --for format

if [ $# -eq 0 ]; then
  # find, not git: a tree unpacked from an archive has no repository.
  mapfile -t files < <(find tools -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
  [ ${#files[@]} -gt 0 ] || { echo "format: no sources under tools/" >&2; exit 1; }
else
  files=("$@")
fi
clang-format -i --style=file "${files[@]}"
