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
e2e_cleanup() {
    [ -n "$E2E_GAME_PID" ] && [ ! -e "$E2E_TMP/game.rc" ] && kill "$E2E_GAME_PID" 2>/dev/null
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM INT HUP  # a killed script still cleans up

# Prints a message and ends the script as failed.
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a display it picks itself (no races with parallel tests) and exports DISPLAY.
start_xvfb() {
    local fifo="$E2E_TMP/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-640x480x24}" -nolisten tcp 3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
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

# Starts the game in folder $1 in the background on $DISPLAY; sets E2E_GAME_PID.
# A watcher shell records the exit code in a file, so wait_game works from any subshell.
start_game() {
    rm -f "$E2E_TMP/game.pid" "$E2E_TMP/game.rc"
    (
        cd "$1" && unset SDL_VIDEODRIVER
        "$E2E_BINARY" >"$E2E_TMP/game.out" 2>&1 &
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

# Finds the game's window, focuses it, and sets E2E_WINDOW.
focus_game() {
    E2E_WINDOW=$(timeout 20 xdotool search --sync --pid "$E2E_GAME_PID" 2>/dev/null | head -n 1)
    [ -n "$E2E_WINDOW" ] || fail "no game window"
    xdotool windowfocus --sync "$E2E_WINDOW"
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

# Waits up to $1 seconds (default 10) for the game to end; prints its exit code (124 on timeout).
wait_game() {
    local limit=$(( ${1:-10} * 10 )) i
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
