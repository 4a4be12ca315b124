# SPDX-License-Identifier: GPL-3.0-or-later
# A player's install: into a fresh prefix, played through the launcher with a
# fresh XDG_DATA_HOME, which fills the player's own folder; the player's keys
# and level survive the next run, a reinstall and a rebuild; the game's exit
# code comes through the launcher; --reset puts a default back with a backup.
set -u
source "$(dirname "$0")/lib.sh"

prefix=$E2E_TMP/prefix
cmake --install "$E2E_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "install failed: $(tail -5 "$E2E_TMP/install.log")"
shared=$prefix/share/ledgeshot
programs=(ledgeshot ledgeshot-game ledgeshot-bind ledgeshot-level ledgeshot-edit)
for file in "${programs[@]/#/games/}" games/ledgeshot-play \
    share/ledgeshot/config.cfg share/ledgeshot/input.cfg share/ledgeshot/map1.map \
    share/ledgeshot/images/vantu1.bmp share/ledgeshot/sound.cfg share/ledgeshot/sounds/fire.wav \
    "${programs[@]/%/.6.gz}" ledgeshot-play.6.gz \
    share/icons/hicolor/{32x32,48x48,64x64,128x128,192x192,256x256,512x512}/apps/io.github.ledgeshot.Ledgeshot.png \
    share/icons/hicolor/scalable/apps/io.github.ledgeshot.Ledgeshot.svg \
    share/applications share/metainfo share/doc/ledgeshot/README.md share/doc/ledgeshot/README.developers.md \
    share/doc/ledgeshot/docs/levels.md \
    share/doc/ledgeshot/docs/title.png share/doc/ledgeshot/copyright share/doc/ledgeshot/changelog.gz; do
    case $file in *.6.gz) file=share/man/man6/$file ;; esac
    [ -e "$prefix/$file" ] || fail "the install has no $file"
done
# The doc folder opens with the player's guide; the developers' README stands apart.
head -n 1 "$prefix/share/doc/ledgeshot/README.md" | grep -q "player's guide" ||
    fail "the installed README.md is not the player's guide"
for page in "$prefix"/share/man/man6/*.6.gz; do
    gzip -t "$page" && zcat "$page" | grep -q '^\.TH ' || fail "$page is not a compressed man page"
done
exec_line=$(grep -m 1 '^Exec=' "$prefix"/share/applications/*.desktop)
[ "${exec_line#Exec=}" = ledgeshot ] && [ -x "$prefix/games/ledgeshot" ] ||
    fail "the desktop file does not start the installed ledgeshot: $exec_line"
# Each of its actions (Play, Edit level, Change keys) starts an installed program.
while read -r exec_line; do
    command=${exec_line#Exec=}
    [ -x "$prefix/games/${command%% *}" ] || fail "a desktop action starts what is not installed: $exec_line"
done < <(grep '^Exec=' "$prefix"/share/applications/*.desktop)

export XDG_DATA_HOME=$E2E_TMP/data
folder=$XDG_DATA_HOME/ledgeshot
E2E_PROGRAM=$prefix/games/ledgeshot

# Plays one round through the installed launcher: the title, Space, Escape.
play_round() {
    start_game "$E2E_TMP" --play
    focus_game
    wait_until 60 shows_title "$E2E_TMP/title.png" || fail "the title never showed: $(game_output)"
    leave_title
    code=$(quit_game)
    [ "$code" -eq 0 ] || fail "Space then Escape gave exit code $code: $(game_output)"
}

start_xvfb
play_round
diff -r "$shared" "$folder" >/dev/null || fail "the player's folder is not the defaults: $(diff -rq "$shared" "$folder")"

# The player's own keys and level, a picture gone and a file of their own.
"$prefix/games/ledgeshot-bind" --set right=d left=a jump=w fire=space >/dev/null || fail "ledgeshot-bind --set failed"
head -c 41200 "$shared/map1.map" >"$folder/map1.map"
cp "$folder/input.cfg" "$E2E_TMP/keys.saved"
cp "$folder/map1.map" "$E2E_TMP/level.saved"
rm "$folder/images/plat2.bmp"
echo "my notes" >"$folder/notes.txt"
kept() {
    cmp -s "$folder/input.cfg" "$E2E_TMP/keys.saved" || fail "$1 changed input.cfg"
    cmp -s "$folder/map1.map" "$E2E_TMP/level.saved" || fail "$1 changed map1.map"
    [ "$(cat "$folder/notes.txt")" = "my notes" ] || fail "$1 changed the player's own file"
}

play_round
kept "the second run"
cmp -s "$folder/images/plat2.bmp" "$shared/images/plat2.bmp" || fail "a missing picture was not added again"

# An upgrade over the same prefix and a rebuild of the tree touch nothing of the player's.
cmake --install "$E2E_BUILD_DIR" --prefix "$prefix" >/dev/null 2>&1 || fail "the second install failed"
cmake --build "$E2E_BUILD_DIR" --target default_level game_settings game_pictures >/dev/null 2>&1 ||
    fail "rebuilding the default folder failed"
kept "reinstalling and rebuilding"
case $folder in "$E2E_BUILD_DIR"/*) fail "the player's folder is inside the build tree" ;; esac

# The game's exit code comes through: the player's config.cfg asks for a mode SDL refuses.
printf '%s' "$refused_mode" >"$folder/config.cfg"
SDL_VIDEODRIVER=dummy timeout 60 "$E2E_PROGRAM" --play >"$E2E_TMP/quiet.out" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "no video mode gave exit code $code through the launcher: $(cat "$E2E_TMP/quiet.out")"
[ "$(cat "$folder/config.cfg"; echo .)" = "$refused_mode." ] || fail "the player's config.cfg was changed"

# --reset puts the default back and keeps the player's as a backup; nothing else moves.
"$E2E_PROGRAM" --reset config.cfg >/dev/null || fail "--reset config.cfg failed"
cmp -s "$folder/config.cfg" "$shared/config.cfg" || fail "--reset did not restore config.cfg"
[ "$(cat "$folder/config.cfg.bak"; echo .)" = "$refused_mode." ] || fail "--reset kept no backup"
kept "--reset config.cfg"
message=$("$E2E_PROGRAM" --reset ../outside 2>&1) && fail "--reset of a path outside the folder succeeded"
[[ $message == *"not one of the default files"* ]] || fail "--reset ../outside said: $message"
echo "install ok"
