#!/usr/bin/env bash
# Input as touchpads, touch screens, remote desktops and test tools send it:
# press and release together. Every click is seen, a double click is two
# presses, and a key that follows a flood of pointer input ends the program
# at once.
source "$(dirname "$0")/window_lib.sh"

start_display

# Rises of the buttons value to 1 among a trace's mouse samples.
presses_seen() {
  awk '/^GetMouseButtons -> / { if ($3 == 1 && last != 1) n++; last = $3 } END { print n + 0 }' "$1"
}

# Thirty clicks with no hold, a tenth of a second apart, on a row of points.
quick_clicks() {
  local k
  for k in $(seq 0 29); do
    point_at $((100 + 20 * k)) $((450 + (k % 3) * 10))
    xdotool click 1
    sleep 0.1
  done
}

for name in cross_product vector_angle; do
  export WINGRAPH_TRACE="$SHOTS/$name.trace"
  start_program "$name" "$(title_of "$name")"
  quick_clicks
  point_at 300 550
  xdotool click --repeat 2 --delay 60 1
  sleep 0.3
  press_key space
  expect_exit 0
  seen=$(presses_seen "$WINGRAPH_TRACE")
  [ "$seen" -eq 32 ] || fail "$name saw $seen presses of 30 clicks and a double click"
done

# polygon_overlap: thirty quick clicks are thirty vertices (small circles in
# light red before A's outline is drawn).
export WINGRAPH_TRACE="$SHOTS/polygon_overlap.trace"
start_program polygon_overlap "$(title_of polygon_overlap)"
quick_clicks
point_at 400 100
xdotool click 3
sleep 0.3
press_key Escape
press_key Escape
expect_exit 0
vertices=$(awk '/^SetColor #ADD8E6/ { exit } /^Circle .* 2$/ { n++ } END { print n + 0 }' "$WINGRAPH_TRACE")
[ "$vertices" -eq 30 ] || fail "polygon_overlap placed $vertices vertices for 30 clicks"

# 3,000 pointer actions at random (moves, presses and releases of all three
# buttons) in one burst, then Esc: the program ends within a second of it.
flood() {
  local actions=() k
  RANDOM=12
  for k in $(seq 3000); do
    case $((RANDOM % 3)) in
      0) actions+=(mousemove $((WINDOW_X + RANDOM % 800)) $((WINDOW_Y + RANDOM % 600))) ;;
      1) actions+=(mousedown $((1 + RANDOM % 3))) ;;
      2) actions+=(mouseup $((1 + RANDOM % 3))) ;;
    esac
  done
  xdotool "${actions[@]}" mouseup 1 mouseup 2 mouseup 3 2>/dev/null || true
}
for name in normal_line segment_distance; do
  unset WINGRAPH_TRACE
  start_program "$name" "$(title_of "$name")"
  flood
  xdotool key Escape
  sent=$(date +%s%N)
  eventually sh -c "! kill -0 $PROGRAM_PID" || fail "$name did not end after Esc"
  waited=$((($(date +%s%N) - sent) / 1000000))
  [ "$waited" -le 1000 ] || fail "$name ended $waited ms after Esc, following a flood of pointer input"
  expect_exit 0
done
