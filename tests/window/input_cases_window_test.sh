#!/usr/bin/env bash
# The input cases of tests/conformance/input_cases.txt in the real window
# (and, run by tests/wine, with the .exe under wine): each row's input given
# through xdotool, at each size the row asks for, and the window's picture
# compared pixel for pixel with the headless driver's for the same input
# (through the window's scaler at other sizes than 800x600). The rows this
# driver cannot give are named on the way, with the reason. INPUT_CASES
# (row names, separated by spaces) runs those rows alone.
source "$(dirname "$0")/window_lib.sh"

cases="$(dirname "$0")/../conformance/input_cases.py"
driver=window
[ -n "${WIN_BIN:-}" ] && driver=wine
export SCALED_PICTURE="${NATIVE_BIN:-$BIN}/scaled_picture"

# A program's caption, from the catalogue (the launcher's is its last line).
caption_of() {
  "${NATIVE_BIN:-$BIN}/launcher" --catalogue | awk -F'\t' -v name="$1" '$1 == name { print $2 }'
}

window_still_open() {
  xwininfo -id "$WINDOW" >/dev/null 2>&1 || fail "row $PROGRAM: the window closed: the program ended"
}

start_display 1920x1440
# shellcheck disable=SC2086
rows=$(python3 "$cases" rows "$driver" ${INPUT_CASES:-})
while IFS=$'\t' read -r row program size starts; do
  width=${size%x*} height=${size#*x}
  echo "row $row at $size"
  python3 "$cases" reference "$row" "$driver" "$size" "$BIN" "$SHOTS/$row-$size-headless.ppm" ||
    fail "row $row: no headless picture"
  # The pointer rests away from the window while it opens.
  xdotool mousemove --sync 1900 1400
  start_program "$program" "$(caption_of "$program")"
  PROGRAM="$row at $size"
  [ "$size" = 800x600 ] || resize_window "$width" "$height"
  eval "$(python3 "$cases" xdotool "$row")"
  [ -z "$starts" ] || find_window "$(caption_of "$starts")" "row $row"
  await_screenshot "$row-$size" "$SHOTS/$row-$size-headless.ppm" window_still_open
  # Still running (no key of the row ended it), and Esc ends it (and the
  # program the launcher started, then the launcher, which drops keys until
  # it has been quiet a while).
  sleep 0.5
  program_running || fail "row $row at $size: the program ended"
  for _ in $(seq 10); do
    program_running || break
    xdotool key Escape
    sleep 1
  done
  expect_exit 0
done <<<"$rows"
