#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the expected lines of every replay (or of the named ones) anew from
# the game as it is built in BUILD_DIR. For changes to what the game does
# that are meant: the art, the default level, a rule. Review the diff.
# Where Debian's sdl12-compat is installed beside the classic library, the
# replays' screens on it are recorded too (NAME.sdl12-compat.screens).
#   tests/replay/rerecord.sh BUILD_DIR [NAME...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: rerecord.sh BUILD_DIR [NAME...]}" && pwd)
shift
cmake --build "$build" --target ledgeshot-replay ledgeshot-level game_settings game_pictures default_level >/dev/null
names=("$@")
[ ${#names[@]} -gt 0 ] || names=($(cd "$here" && ls *.replay | sed 's/\.replay$//'))
compat=${SDL12_COMPAT_DIR:-/usr/lib/$(gcc -dumpmachine)/sdl12-compat}
for name in "${names[@]}"; do
    bash "$here/run_replay.sh" "$build/tests/replay/ledgeshot-replay" "$build/ledgeshot-level" \
        "$build/game" "$here/$name.replay" --rerecord
    if [ -e "$compat/libSDL-1.2.so.0" ]; then
        LD_LIBRARY_PATH=$compat bash "$here/run_replay.sh" "$build/tests/replay/ledgeshot-replay" \
            "$build/ledgeshot-level" "$build/game" "$here/$name.replay" --rerecord
    fi
done
git -C "$here" diff --stat -- .
