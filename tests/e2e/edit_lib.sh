# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the editor's end-to-end scripts, on top of lib.sh: the editor
# under xdotool, its title, clicks and drags. Source lib.sh first.

E2E_EDITOR="$E2E_BUILD_DIR/ledgeshot-edit"
E2E_LEVEL_TOOL="$E2E_BUILD_DIR/ledgeshot-level"

# Starts the editor in folder $1 on its map1.map (or on file $2), and focuses its window.
start_editor() {
    local game_binary=$E2E_BINARY
    E2E_BINARY=$E2E_EDITOR
    start_game "$1" "${2:-map1.map}"
    E2E_BINARY=$game_binary
    focus_game
}

# The editor's window title: the file's name, with a leading * while unsaved.
editor_title() { xdotool getwindowname "$E2E_WINDOW" 2>/dev/null; }
editor_saved() { local t; t=$(editor_title) && [ -n "$t" ] && [ "${t#\*}" = "$t" ]; }
editor_unsaved() { local t; t=$(editor_title) && [ "${t#\*}" != "$t" ]; }

# Presses and lets go of each named key in one xdotool run. The editor reads
# key events, so a tap is never missed; press's hold between two xdotool runs
# could, on a loaded machine, outlast the editor's key-repeat delay (half a
# second, on either SDL 1.2) and scroll or undo twice.
tap() {
    local key
    for key in "$@"; do
        xdotool key --window "$E2E_WINDOW" "$key"
        sleep 0.05
    done
}

# Left click at window position ($1, $2); with $3 a key held meanwhile (shift).
click_at() {
    xdotool mousemove --window "$E2E_WINDOW" --sync "$1" "$2"
    sleep 0.1
    [ -n "${3:-}" ] && xdotool keydown "$3"
    xdotool click 1
    [ -n "${3:-}" ] && xdotool keyup "$3"
    sleep 0.2
}

# Drags with mouse button $5 (default 1) from ($1, $2) to ($3, $4), in steps.
drag_from_to() {
    local button=${5:-1} i
    xdotool mousemove --window "$E2E_WINDOW" --sync "$1" "$2"
    sleep 0.1
    xdotool mousedown "$button"
    for i in 1 2 3 4; do
        xdotool mousemove --window "$E2E_WINDOW" --sync $(($1 + ($3 - $1) * i / 4)) $(($2 + ($4 - $2) * i / 4))
        sleep 0.05
    done
    xdotool mouseup "$button"
    sleep 0.2
}

# The level file $1 in the text form, without its comment line.
dump_level() { "$E2E_LEVEL_TOOL" dump "$1" | grep -v '^#'; }

# On a 640x480 window, Home puts world (0, 0) at window (320, 93): the
# player's start in the middle, the floor line 48 pixels above the panel.
home_camera_x=320
home_camera_y=93

# How many pixels of area $3 (WxH+X+Y) differ between PNGs $1 and $2.
changed_pixels() {
    local n
    convert "$1" -crop "$3" +repage "$E2E_TMP/changed1.png"
    convert "$2" -crop "$3" +repage "$E2E_TMP/changed2.png"
    n=$(compare -metric AE "$E2E_TMP/changed1.png" "$E2E_TMP/changed2.png" null: 2>&1)
    echo "${n%% *}"
}

# Takes screenshots into PNG $1 until more than $4 pixels of area $3 differ
# from PNG $2; false after 10 seconds. The editor draws after it has read
# the events, which on a loaded machine may take a moment.
wait_for_change() {
    local deadline=$((SECONDS + 10))
    while :; do
        screenshot "$1"
        [ "$(changed_pixels "$2" "$1" "$3")" -gt "$4" ] 2>/dev/null && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# How many pixels of area $2 (WxH+X+Y) of PNG $1 have the colour $3 (#RRGGBB).
count_colour() {
    convert "$1" -crop "$2" +repage -alpha off -depth 8 -format %c histogram:info:- |
        grep -i "$3" | awk '{s += $1} END {print s + 0}'
}

# Takes screenshots into PNG $1 until area $2 of it holds at least $3 pixels
# of colour $4; false after 10 seconds. A title that shows the change can
# come before the frame that draws it.
wait_for_colour() {
    local deadline=$((SECONDS + 10))
    while :; do
        screenshot "$1"
        [ "$(count_colour "$1" "$2" "$4")" -ge "$3" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}
