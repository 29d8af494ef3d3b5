#!/usr/bin/env bash
# Sessions in a real window recorded with WINGRAPH_RECORD and replayed by the
# headless driver: the same calls line for line, and the same last picture.
source "$(dirname "$0")/window_lib.sh"

start_display

# Starts NAME recording, runs the function given for the session, takes the
# last picture before the final key, then replays the recording.
record_and_replay() {
  local name=$1 title=$2 session=$3 final_key=$4
  export WINGRAPH_RECORD="$SHOTS/$name.rec" WINGRAPH_TRACE="$SHOTS/$name.trace"
  start_program "$name" "$title"
  "$session"
  sleep 0.5
  shot "$name-window"
  press_key "$final_key"
  expect_exit 0
  unset WINGRAPH_RECORD WINGRAPH_TRACE
  { cat "$SHOTS/$name.rec"; echo "snap $SHOTS/$name-replay.png"; } >"$SHOTS/$name.script"
  WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$SHOTS/$name.script" \
    WINGRAPH_TRACE="$SHOTS/$name-replay.trace" "$BIN/$name" 2>"$SHOTS/$name.stderr" ||
    fail "$name: the replay ended with status $?: $(cat "$SHOTS/$name.stderr")"
  diff -q "$SHOTS/$name.trace" "$SHOTS/$name-replay.trace" >/dev/null ||
    fail "$name: the replay's calls differ from the session's (see $name.trace and $name-replay.trace)"
  local differ
  differ=$(differing_pixels "$SHOTS/$name-window.png" "$SHOTS/$name-replay.png" null:)
  [ "$differ" = 0 ] || fail "$name: $differ pixels of the replay's last picture differ from the window's"
}

drags_and_clicks() {
  drag 1 679 150 450 200
  drag 3 559 180 300 400
  point_at 200 200
  xdotool click 1 click 1
  drag 1 200 200 250 260
}

four_buttons() {
  drag 1 200 200 300 120
  drag 3 600 300 500 500
  drag "1 3" 100 400 150 450
  drag 2 400 500 420 380
}

two_polygons() {
  local v
  for v in "100 100" "300 100" "300 300" "100 300"; do click_at $v; done
  click_at 100 300 3
  press_key a
  for v in "200 200" "400 200" "400 400"; do
    point_at $v
    xdotool click 1
  done
  press_key b
}

typed_ahead() {
  xdotool type --delay 0 "abcdefgh"
  sleep 0.3
}

record_and_replay cross_product "$(title_of cross_product)" drags_and_clicks space
record_and_replay segment_distance "$(title_of segment_distance)" four_buttons space
record_and_replay circumcircle "$(title_of circumcircle)" typed_ahead Escape
record_and_replay polygon_overlap "$(title_of polygon_overlap)" two_polygons d
