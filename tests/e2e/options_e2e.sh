# SPDX-License-Identifier: GPL-3.0-or-later
# Every program of ours answers --version and -h alike, and an unknown option
# is named, by the program, before the usage.
set -u
source "$(dirname "$0")/lib.sh"

for name in ledgeshot ledgeshot-bind ledgeshot-edit ledgeshot-level ledgeshot-art ledgeshot-sound; do
    program="$E2E_BUILD_DIR/$name"
    version=$("$program" --version) || fail "$name --version failed"
    [[ $version =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version said: $version"
    help=$("$program" -h) || fail "$name -h failed"
    [[ $help == usage:\ $name* ]] || fail "$name -h said: $help"
    refused=$("$program" --frobnicate 2>&1 >/dev/null)
    rc=$?
    [ "$rc" = 2 ] || fail "$name --frobnicate ended with $rc"
    [ "$(head -n 1 <<<"$refused")" = "$name: unknown option '--frobnicate'" ] || fail "$name said: $refused"
    [[ $refused == *"usage: $name"* ]] || fail "$name gave no usage: $refused"
done
echo "options ok"
