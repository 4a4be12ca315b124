# SPDX-License-Identifier: GPL-3.0-or-later
# With no display and no driver asked for, no program of ours falls back to
# SDL's text-mode drivers: each says so in one line on a terminal and ends
# with 1, drawing nothing there and touching no file.
set -u
source "$(dirname "$0")/lib.sh"

home="$E2E_TMP/home"
mkdir -p "$home"
game=$(copy_game_dir)
cp "$game/map1.map" "$E2E_TMP/map1.map"
for program in "ledgeshot-edit $game/map1.map" ledgeshot-edit ledgeshot-bind ledgeshot; do
    # script gives the program a terminal, as a player's would be.
    output=$(cd "$E2E_TMP" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" \
        XDG_DATA_HOME="$home/data" timeout 20 script -qec "$E2E_BUILD_DIR/$program" /dev/null </dev/null)
    rc=$?
    [ "$rc" = 1 ] || fail "$program ended with $rc: $output"
    lines=$(printf '%s' "$output" | tr -d '\r' | grep -c '')
    [ "$lines" = 1 ] || fail "$program wrote $lines lines: $output"
    [[ $output == *"no display"* ]] || fail "$program did not say why: $output"
    [[ $output == *$'\e'* ]] && fail "$program drew on the terminal: $output"
done
[ -e "$home/data" ] && fail "a game folder was made without a display: $(ls -R "$home")"
cmp -s "$game/map1.map" "$E2E_TMP/map1.map" || fail "the level changed"
echo "no display ok"
