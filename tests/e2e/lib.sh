# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for the end-to-end scripts: a private X server, a scratch
# copy of the game folder, the game under xdotool, screenshots and pixels.
# Source it from a script called as: bash SCRIPT BINARY GAME_DIR BUILD_DIR

E2E_BINARY=$(realpath "$1")
E2E_GAME_DIR=$(realpath "$2")
E2E_BUILD_DIR=$(realpath "$3")
E2E_TMP=$(mktemp -d)
E2E_XVFB_PID=
E2E_GAME_PID=
E2E_WINDOW=

# Stops what we started and removes the scratch folder; runs on every exit.
# With E2E_KEEP_SHOTS set, a failed script leaves its screenshots and logs there.
e2e_cleanup() {
    local rc=$?
    if [ "$rc" -ne 0 ] && [ -n "${E2E_KEEP_SHOTS:-}" ]; then
        local keep="$E2E_KEEP_SHOTS/failed-$(basename "$0" .sh)"
        mkdir -p "$keep" && find "$E2E_TMP" -maxdepth 2 \( -name '*.png' -o -name '*.out' -o -name '*.log' \) \
            -exec cp {} "$keep"/ \; 2>/dev/null
    fi
    [ -n "$E2E_GAME_PID" ] && [ ! -e "$E2E_TMP/game.rc" ] && kill "$E2E_GAME_PID" 2>/dev/null
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM INT HUP  # a killed script still cleans up

# Prints a message and ends the script as failed.
fail() { echo "FAIL: $*" >&2; exit 1; }

# A config.cfg whose mode every SDL 1.2 refuses, so the game sets none.
refused_mode=$'xres,640\nyres,480\ndepth,7\n'

# Starts the game on the dummy driver in folder $1, whose config.cfg sets no
# size, and sets sizeless_start to what came of it: "refused" (the classic
# SDL 1.2 refuses a 0 x 0 mode there: exit 1 before the level is read) or
# "title" (sdl12-compat gives its desktop's size, as both do under X: the
# pictures load, the level is read and the title loop runs). Either way
# nothing is printed; anything else fails.
sizeless_start() {
    local folder=$1 pid code
    rm -f "$folder/map1.map"
    (cd "$folder" && SDL_VIDEODRIVER=dummy exec "$E2E_BINARY") >"$E2E_TMP/sizeless.out" 2>&1 &
    pid=$!
    wait_until 30 eval "! kill -0 $pid 2>/dev/null || [ -e '$folder/map1.map' ]"
    sleep 0.3
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        [ -e "$folder/map1.map" ] || fail "with no size set, the game neither ended nor read its level"
        sizeless_start=title
    else
        wait "$pid"
        code=$?
        [ "$code" -eq 1 ] || fail "with no size set, the game ended with $code"
        [ -e "$folder/map1.map" ] && fail "the level was read although no video mode was set"
        sizeless_start=refused
    fi
    [ -s "$E2E_TMP/sizeless.out" ] && fail "with no size set, the game printed: $(cat "$E2E_TMP/sizeless.out")"
    return 0
}

# Starts Xvfb on a display it picks itself (no races with parallel tests) and exports DISPLAY.
# -noreset: by default the server resets when its last client leaves, and SDL's
# probe connection closing does that; a connection made during the reset fails.
start_xvfb() {
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-640x480x24}" -nolisten tcp -noreset 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
    E2E_XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$number"
}

# Copies the game folder to a fresh directory and prints its path.
copy_game_dir() {
    local dir
    dir=$(mktemp -d "$E2E_TMP/game.XXXXXX")
    cp -r "$E2E_GAME_DIR"/. "$dir"
    echo "$dir"
}

# Leaks inside the X client library are not ours; the sanitizer build still checks the game's.
printf 'leak:libX11.so\n' >"$E2E_TMP/lsan.supp"
export LSAN_OPTIONS="suppressions=$E2E_TMP/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A game folder with sounds/ opens audio: never a real device in a test,
# unless a test names a driver of its own.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Starts the game in folder $1 in the background on $DISPLAY; sets E2E_GAME_PID.
# A watcher shell records the exit code in a file, so wait_game works from any subshell.
# E2E_PROGRAM, when set, is started in place of the game, with the arguments after $1.
start_game() {
    rm -f "$E2E_TMP/game.pid" "$E2E_TMP/game.rc"
    (
        cd "$1" && unset SDL_VIDEODRIVER
        "${E2E_PROGRAM:-$E2E_BINARY}" "${@:2}" >"$E2E_TMP/game.out" 2>&1 &
        echo $! >"$E2E_TMP/game.pid"
        wait $!
        echo $? >"$E2E_TMP/game.rc"
    ) &
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$E2E_TMP/game.pid" ] && break
        sleep 0.05
    done
    E2E_GAME_PID=$(cat "$E2E_TMP/game.pid" 2>/dev/null)
    [ -n "$E2E_GAME_PID" ] || fail "the game did not start"
}

# Runs the command "$2..." every 0.1 s until it succeeds; false after $1 seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

game_ended() { [ -s "$E2E_TMP/game.rc" ]; }

# Finds the game's mapped window, focuses it, and sets E2E_WINDOW. A slow
# start (sanitizers, a loaded machine) only takes longer; an early exit fails at once.
# The launcher runs the game as its child, so the window may be the child's.
find_window() {
    game_ended && fail "the game ended with $(cat "$E2E_TMP/game.rc") before its window showed: $(game_output)"
    local pid
    for pid in "$E2E_GAME_PID" $(pgrep -P "$E2E_GAME_PID"); do
        E2E_WINDOW=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$E2E_WINDOW" ] && return 0
    done
    return 1
}
# A window found can go before it takes the focus (sdl12-compat may put a new
# one in place of its first): then the program's window is looked for again.
focus_game() {
    local try
    for try in 1 2 3; do
        E2E_WINDOW=
        wait_until 60 find_window || fail "no game window after 60 seconds"
        timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null && return 0
        sleep 0.5
    done
    fail "the game window did not take the focus"
}
# Focuses the launcher's own error window; the game's window may come and go first.
find_error_window() {
    game_ended && fail "the launcher ended with $(cat "$E2E_TMP/game.rc") before its window showed: $(game_output)"
    E2E_WINDOW=$(xdotool search --onlyvisible --pid "$E2E_GAME_PID" --name '^Ledgeshot stopped$' 2>/dev/null | head -n 1)
    [ -n "$E2E_WINDOW" ]
}
focus_error_window() {
    E2E_WINDOW=
    wait_until 60 find_error_window || fail "no error window after 60 seconds"
    timeout 20 xdotool windowfocus --sync "$E2E_WINDOW" || fail "the error window did not take the focus"
}

# Prints "X Y", where the focused window's top-left corner is on the screen:
# the classic SDL 1.2 puts a window at the corner, sdl12-compat centres it.
window_origin() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW")"
    echo "$X $Y"
}

# Presses and releases the named keys (xdotool names: space, Escape, z, Right...), one
# after the other. Each is held for 0.2 s: the game only sees keys still down when it
# polls, and a loaded machine can leave several frames' time between polls.
press() {
    local key
    for key in "$@"; do
        xdotool keydown --window "$E2E_WINDOW" "$key"
        sleep 0.2
        xdotool keyup --window "$E2E_WINDOW" "$key"
        sleep 0.05
    done
}

# Holds a key down until release_key.
hold_key() { xdotool keydown --window "$E2E_WINDOW" "$1"; }

# Lets go of a held key.
release_key() { xdotool keyup --window "$E2E_WINDOW" "$1"; }

# Waits up to $1 seconds (default 30) for the game to end; prints its exit code (124 on timeout).
wait_game() {
    local limit=$(( ${1:-30} * 10 )) i
    for ((i = 0; i < limit; i++)); do
        if [ -s "$E2E_TMP/game.rc" ]; then
            cat "$E2E_TMP/game.rc"
            return
        fi
        sleep 0.1
    done
    echo 124
}

# Saves a screenshot of the whole X screen to the PNG file $1.
screenshot() { import -window root "$1"; }

# Prints the colour at x=$2, y=$3 of PNG $1 as #RRGGBB.
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -alpha off txt:- |
        grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1
}

# What the game printed on stdout and stderr so far.
game_output() { cat "$E2E_TMP/game.out"; }

# Holds Space until a frame shows the full health bar, which only play draws:
# a key pressed and let go between two of the game's polls would go unseen.
leave_title() {
    hold_key space
    wait_until 60 shows_health_bar || fail "Space did not start the game: $(game_output)"
    release_key space
}
shows_health_bar() {
    game_ended && fail "the game ended on the title: $(game_output)"
    screenshot "$E2E_TMP/leaving_title.png"
    [ "$(pixel "$E2E_TMP/leaving_title.png" 57 100)" = "#0000FF" ]
}

# Takes a screenshot into PNG $1; true when its top-left 640x480 is the title picture.
shows_title() {
    local diff
    screenshot "$1"
    convert "$1" -crop 640x480+0+0 +repage "$E2E_TMP/title_crop.png"
    diff=$(compare -metric AE "$E2E_TMP/title_crop.png" "$E2E_GAME_DIR/images/image2.bmp" null: 2>&1 | cut -d' ' -f1)
    [ "${diff%.*}" -lt 1000 ] 2>/dev/null
}

# Holds Escape until the game has ended and prints its exit code (124 after $1
# seconds, default 30). The window goes before the key is let go, so the server
# still has it down afterwards: let it go there, or the next game on this
# display starts with Escape held and never sees it pressed.
quit_game() {
    local code
    hold_key Escape 2>/dev/null
    code=$(wait_game "${1:-30}")
    xdotool keyup Escape 2>/dev/null
    echo "$code"
}

# Takes screenshots into PNGs $1 and $2 a moment apart; true when area $3
# (WxH+X+Y) is the same in both.
holds_still() {
    local changed
    screenshot "$1"
    sleep 0.2
    screenshot "$2"
    convert "$1" -crop "$3" +repage "$E2E_TMP/still1.png"
    convert "$2" -crop "$3" +repage "$E2E_TMP/still2.png"
    changed=$(compare -metric AE "$E2E_TMP/still1.png" "$E2E_TMP/still2.png" null: 2>&1 | cut -d' ' -f1)
    [ "$changed" = 0 ]
}

# Prints "X Y", the screen position of the top-left corner of the box around
# the pixels of colour $3 (#RRGGBB) inside area $2 (WxH+X+Y) of PNG $1, or
# nothing when there are none.
colour_corner() {
    local box area=${2#*+}
    box=$(convert "$1" -crop "$2" +repage -alpha off -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%@' info: 2>/dev/null)
    [ -n "$box" ] && [ "${box%%x*}" != 0 ] || return 0
    box=${box#*+}
    echo "$((${box%+*} + ${area%+*})) $((${box#*+} + ${area#*+}))"
}

# The start of the default level on a 640x480 screen: the player's column,
# its hair with the player on the floor, and the stone block left of it.
start_player_strip='32x480+320+0'
start_hair='#7A4424'
start_hair_on_floor=329
start_stone_grey='#8C8C96'
start_stone_area='520x130+120+290'  # right of the health bar, wherever the camera puts the block
start_stone_at_wall=254             # where its grey begins with the player against it

# Prints the screen x where the stone block's grey begins in screenshot $1, or nothing.
stone_left() {
    local x y
    read -r x y < <(colour_corner "$1" "$start_stone_area" "$start_stone_grey")
    echo "$x"
}

# Takes a screenshot into $1; true with the player against the block's right side.
against_stone() {
    local x
    screenshot "$1"
    x=$(stone_left "$1")
    [ -n "$x" ] && (( x >= start_stone_at_wall - 4 ))
}

# Takes a screenshot of the player's column into $1; true when the hair is well
# above its place on the floor. Only the column, as the moment is short.
rising() {
    local x y
    import -window root -crop "$start_player_strip" +repage "$1"
    read -r x y < <(colour_corner "$1" "${start_player_strip%%+*}+0+0" "$start_hair")
    [ -n "$y" ] && (( y < start_hair_on_floor - 20 ))
}
