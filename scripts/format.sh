#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats C++ sources in the house style of .clang-format: the files named,
# or every one under tools/ when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure_packages.sh --for format

if [ $# -eq 0 ]; then
  mapfile -t files < <(git ls-files 'tools/*.cpp' 'tools/*.h')
else
  files=("$@")
fi
clang-format -i --style=file "${files[@]}"
