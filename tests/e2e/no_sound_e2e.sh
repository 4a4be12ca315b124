# SPDX-License-Identifier: GPL-3.0-or-later
# With no sound device the game plays silent and says so in one line: none
# of the sound libraries' own lines (a dozen from ALSA without a card, one
# from libpulse with a home it cannot write) reach the terminal.
set -u
source "$(dirname "$0")/lib.sh"

start_xvfb
game=$(copy_game_dir)
saved_home=$HOME
pulse=pulse
[[ $(ldd "$E2E_BINARY") == *sdl12-compat* || ${LD_LIBRARY_PATH:-} == *sdl12-compat* ]] && pulse=pulseaudio
# A card that is not there; no sound server to be found (nor started) and a
# home libpulse cannot keep its settings in (no one, root included, can make
# a folder in /proc).
echo "autospawn = no" >"$E2E_TMP/client.conf"
unset PULSE_SERVER XDG_CONFIG_HOME XDG_RUNTIME_DIR
for setting in "SDL_AUDIODRIVER=alsa ALSA_CARD=ledgeshot-no-card" \
    "SDL_AUDIODRIVER=$pulse HOME=/proc PULSE_CLIENTCONFIG=$E2E_TMP/client.conf"; do
    # shellcheck disable=SC2086  # the words are the settings
    export $setting
    start_game "$game"
    find_window
    leave_title
    code=$(quit_game)
    [ "$code" = 0 ] || fail "with $setting the game ended with $code: $(game_output)"
    [ "$(game_output)" = "no sound device: playing silent" ] ||
        fail "with $setting the game printed: $(game_output)"
    unset SDL_AUDIODRIVER ALSA_CARD PULSE_CLIENTCONFIG
    export HOME=$saved_home
done
echo "no sound ok"
