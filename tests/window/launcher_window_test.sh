#!/usr/bin/env bash
# The launcher in a real window: its page, a program chosen by its letter
# runs in its own window while the launcher's is gone, the launcher comes
# back when it ends; the same for a click on a row; the close box ignored;
# arrows, Home, End and Shift+Tab move the choice; maximised or full screen
# carries over to the programs and back; Esc ends the launcher.
source "$(dirname "$0")/launcher_lib.sh"

start_display
xdotool mousemove --sync 1270 1000
start_program launcher "$launcher_title"
headless_picture page-headless "snap @page-headless@
key 27"
await_picture page page-headless
click_close_box

press_key b
expect_program "$(title_of vector_angle)" vector_angle
expect_back_after Escape

# Row g (segment_crossing) lies between y = 306 and 332.
click_at 300 319
expect_program "$(title_of segment_crossing)" segment_crossing
expect_back_after space

# Arrows, Home, End and Shift+Tab move the choice; Enter starts it.
# keys, the program chosen
moves=(
  "Home Down Down Return|perpendicular"
  "End Up Return|point_in_polygon"
  "Home shift+Tab Return|polygon_overlap"
  "Home Right Down Up Return|vector_angle"
)
for case in "${moves[@]}"; do
  IFS='|' read -r keys name <<<"$case"
  for key in $keys; do xdotool key "$key" && sleep 0.1; done
  expect_program "$(title_of "$name")" "$name"
  expect_back_after Escape Escape
done

# Maximised, the launcher opens its programs maximised and comes back so.
double_click_title
maximised="${WINDOW_W}x${WINDOW_H}"
[ "$maximised" != 800x600 ] || fail "the launcher did not maximise"
press_key a
expect_program "$(title_of cross_product)" cross_product
[ "${WINDOW_W}x${WINDOW_H}" = "$maximised" ] ||
  fail "cross_product opens ${WINDOW_W}x${WINDOW_H}, not maximised as the launcher ($maximised)"
expect_back_after space
[ "${WINDOW_W}x${WINDOW_H}" = "$maximised" ] || fail "the launcher comes back ${WINDOW_W}x${WINDOW_H}"
double_click_title

# F11 and the full-screen choice: the launcher and its programs fill the
# screen; F11 again gives the window back.
press_key F11
await_launcher_size 1280x1024 "F11"
shot full-screen
press_key c
expect_program "$(title_of perpendicular)" perpendicular
[ "${WINDOW_W}x${WINDOW_H}" = 1280x1024 ] || fail "perpendicular opens ${WINDOW_W}x${WINDOW_H}"
expect_back_after space
[ "${WINDOW_W}x${WINDOW_H}" = 1280x1024 ] || fail "the launcher comes back ${WINDOW_W}x${WINDOW_H}"
press_key F11
await_launcher_size 800x600 "F11 again"
click_at 700 570
await_launcher_size 1280x1024 "the full-screen choice"
click_at 700 570
await_launcher_size 800x600 "the full-screen choice again"
# Full screen gives back the window as it was: maximised stays maximised.
double_click_title
press_key F11
await_launcher_size 1280x1024 "F11 on the maximised launcher"
press_key F11
await_launcher_size "$maximised" "F11 again, back to maximised"
double_click_title

press_key Escape
expect_exit 0
