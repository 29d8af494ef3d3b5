#!/usr/bin/env bash
# A launcher session in a real window, recorded with WINGRAPH_RECORD and
# replayed by the headless driver: a letter held down with key repeat
# chooses cross_product, and the window keeps settling for as long as the
# display says the key is down; the program is dragged and ended, then the
# launcher. The replay, the launcher and its program each reading its own
# recording, makes the same calls line for line.
source "$(dirname "$0")/launcher_lib.sh"

start_display
xdotool mousemove --sync 1270 1000
export WINGRAPH_RECORD="$SHOTS/launcher.rec"
start_program launcher "$launcher_title"

xdotool keydown a
sleep 1.2
xdotool keyup a
expect_program "$(title_of cross_product)" cross_product
drag 1 559 300 450 250
expect_back_after space
press_key Escape
expect_exit 0
unset WINGRAPH_RECORD

grep -q '^held 1$' "$SHOTS/launcher.rec" ||
  fail "the recording has no answer of a key held down (see launcher.rec)"
[ -f "$SHOTS/launcher.rec.1.cross_product" ] || fail "cross_product made no recording of its own"
WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$SHOTS/launcher.rec" \
  WINGRAPH_TRACE="$SHOTS/replay.txt" "$BIN/launcher" 2>"$SHOTS/replay.stderr" ||
  fail "the replay ended with status $?: $(cat "$SHOTS/replay.stderr")"
for trace in trace.txt trace.txt.1.cross_product; do
  replayed=replay.txt${trace#trace.txt}
  diff -q "$SHOTS/$trace" "$SHOTS/$replayed" >/dev/null ||
    fail "the replay's calls differ from the session's (see $trace and $replayed)"
done
