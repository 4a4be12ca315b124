#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The replay recorder under real key presses: a walk to the right played in
# a window becomes a script, and the replay of that script walks right too.
source "$(dirname "$0")/lib.sh"

recorder=$E2E_BUILD_DIR/tests/replay/ledgeshot-record
runner=$E2E_BUILD_DIR/tests/replay/ledgeshot-replay
script=$E2E_TMP/walk.replay

# start_game runs E2E_BINARY without arguments; this one records into $script.
printf '#!/bin/sh\nexec "%s" "%s" "%s"\n' "$recorder" "$script" "$E2E_GAME_DIR" >"$E2E_TMP/record.sh"
chmod +x "$E2E_TMP/record.sh"
E2E_BINARY=$E2E_TMP/record.sh

start_xvfb
start_game "$E2E_TMP"
focus_game
leave_title
hold_key Right
sleep 1
release_key Right
sleep 0.3
code=$(quit_game)
[ "$code" = 0 ] || fail "the recorder ended with $code: $(game_output)"

grep -q '^0 key down 32' "$script" || fail "no Space in frame 0: $(cat "$script")"
grep -Eq '^[0-9]+ key down 275' "$script" || fail "the Right press is missing: $(cat "$script")"
grep -Eq '^[0-9]+ key up 275' "$script" || fail "the Right release is missing: $(cat "$script")"
grep -Eq '^[0-9]+ end$' "$script" || fail "no end: $(cat "$script")"

"$runner" "$script" "$E2E_GAME_DIR" --out "$E2E_TMP/lines" || fail "the recorded script did not replay"
read -r _ _ position _ _ _ facing _ < <(tail -n 1 "$E2E_TMP/lines")
[ "$facing" = 1 ] || fail "the replay ends facing $facing: $(tail -n 1 "$E2E_TMP/lines")"
[ "${position%,*}" -gt 100 ] || fail "the replay walked only to x ${position%,*}"
echo "recorded and replayed: $(wc -l <"$E2E_TMP/lines") frames, ending at x ${position%,*}"
