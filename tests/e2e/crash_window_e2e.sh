# SPDX-License-Identifier: GPL-3.0-or-later
# A game that crashes (ends by a signal) is told to the player in the
# launcher's window, from --play and from the front end's Levels alike: the
# game stopped unexpectedly, the player's own file is named, and the command
# that puts the default back is shown. --play then ends with the shell's code
# for the signal; the front end goes on.
set -u
source "$(dirname "$0")/lib.sh"

# The launcher in a program folder of its own, beside a game that crashes
# at once, the default game folder and the pack.
bin=$E2E_TMP/bin
mkdir -p "$bin"
cp "$E2E_BUILD_DIR/ledgeshot" "$bin/"
ln -s "$E2E_GAME_DIR" "$bin/game"
ln -s "$E2E_BUILD_DIR/levels" "$bin/levels"
printf '#!/bin/sh\nkill -SEGV $$\n' >"$bin/ledgeshot-game"
chmod +x "$bin/ledgeshot-game"
launcher=$bin/ledgeshot

export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
mkdir -p "$folder" && cp -r "$E2E_GAME_DIR"/. "$folder"
echo "RIFF of my own" >"$folder/sounds/fire.wav"
export TMPDIR=$E2E_TMP/tmp  # where the front end makes the level's game folder
mkdir -p "$TMPDIR"

# Focuses the error window, checks that it shows a title and a command, and closes it.
shows_command() {  # SHOT: the window's command, in green, once it is drawn
    screenshot "$1"
    [ -n "$(colour_corner "$1" "640x400+$origin_x+$origin_y" '#78E68C')" ]
}
check_error_window() {  # SHOT
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ledgeshot stopped$' | head -n 1)
    [ -n "$window" ] || fail "no error window: $(game_output)"
    E2E_WINDOW=$window
    timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the error window did not take the focus"
    read -r origin_x origin_y < <(window_origin)
    wait_until 20 shows_command "$1" || fail "the error window shows no command"
    [ -n "$(colour_corner "$1" "640x60+$origin_x+$origin_y" '#FFD64A')" ] || fail "the error window has no title"
    game_ended && fail "the launcher did not wait for the player: $(game_output)"
    press Return
}
said_crash() {
    grep -qF 'The game stopped unexpectedly (signal 11' "$E2E_TMP/game.out" &&
        grep -qF 'likely reading sounds/fire.wav' "$E2E_TMP/game.out" &&
        grep -qF 'Run ledgeshot --reset sounds/fire.wav' "$E2E_TMP/game.out"
}

start_xvfb

E2E_PROGRAM=$launcher start_game "$E2E_TMP" --play
check_error_window "$E2E_TMP/play_crash.png"
code=$(wait_game 20)
[ "$code" -eq 139 ] || fail "the launcher ended with $code, not 128 + SIGSEGV: $(game_output)"
said_crash || fail "no word of the crash on standard error: $(game_output)"
[ -n "${E2E_KEEP_SHOTS:-}" ] && cp "$E2E_TMP/play_crash.png" "$E2E_KEEP_SHOTS/crash_window.png"

# The front end's Levels: the same window, and the front end's own again after it.
E2E_PROGRAM=$launcher start_game "$E2E_TMP"
front_pid=$E2E_GAME_PID
focus_game
press Down Return Return 2>/dev/null  # Levels, then the first level
check_error_window "$E2E_TMP/levels_crash.png"
said_crash || fail "Levels said nothing of the crash: $(game_output)"
front=$(timeout 60 xdotool search --sync --onlyvisible --name '^Ledgeshot menu$' | head -n 1)
[ -n "$front" ] || fail "the front end did not come back after the error window: $(game_output)"
E2E_WINDOW=$front
timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the front end did not take the focus"
press Escape End Return 2>/dev/null  # Quit
[ "$(wait_game 20)" = 0 ] || fail "the front end did not end with 0 after the crash: $(game_output)"
echo "crash window ok"
