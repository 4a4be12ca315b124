# SPDX-License-Identifier: GPL-3.0-or-later
# Every program of ours answers --version and -h alike; a slip in the command
# line is one line that names the word at fault, the whole usage only for --help.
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
    [ "$refused" = "$name: unknown option '--frobnicate' ($name --help shows the usage)" ] || fail "$name said: $refused"
done

# Each slip, the exit code and the one line it gets; nothing is made or shown.
export XDG_DATA_HOME=$E2E_TMP/data
mkdir -p "$E2E_TMP/keys"
while IFS='|' read -r code said program args; do
    read -r -a words <<<"$args"
    refused=$("$E2E_BUILD_DIR/$program" "${words[@]}" 2>&1 >/dev/null)
    rc=$?
    [ "$rc" = "$code" ] || fail "$program $args ended with $rc: $refused"
    [ "$refused" = "$program: $said" ] || fail "$program $args said: $refused"
done <<EOF_CASES
2|stray argument 'extra' after --play (ledgeshot --help shows the usage)|ledgeshot|--play extra
2|--edit opens your game folder's level and takes nothing more; to edit my.map, run ledgeshot-edit my.map (ledgeshot --help shows the usage)|ledgeshot|--edit my.map
2|stray argument 'b' after --reset (ledgeshot --help shows the usage)|ledgeshot|--reset a b
2|--reset takes one FILE (ledgeshot --help shows the usage)|ledgeshot|--reset
2|unknown argument 'play' (ledgeshot --help shows the usage)|ledgeshot|play
2|--folder needs the game folder's name (ledgeshot-bind --help shows the usage)|ledgeshot-bind|--folder
2|--folder needs the game folder's name (ledgeshot-bind --help shows the usage)|ledgeshot-bind|--folder --show
1|no folder $E2E_TMP/nowhere: give a game folder that is there|ledgeshot-bind|--folder $E2E_TMP/nowhere --show
1|no folder $E2E_TMP/nowhere: give a game folder that is there|ledgeshot-bind|--folder $E2E_TMP/nowhere --set jump=w
1|no folder $E2E_TMP/nowhere: give a game folder that is there|ledgeshot-bind|--folder $E2E_TMP/nowhere --pad-set jump=none
2|--show takes nothing more (ledgeshot-bind --help shows the usage)|ledgeshot-bind|--folder $E2E_TMP/keys --show x
EOF_CASES
[ ! -e "$E2E_TMP/nowhere" ] || fail "a folder was made for a name that was not there"
[ ! -e "$XDG_DATA_HOME" ] || fail "a slip made the player's game folder"
echo "options ok"
