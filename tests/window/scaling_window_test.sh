#!/usr/bin/env bash
# The drawing area scaled to the window, aspect kept, with bars: at x0.6,
# x1, x1.6, x2 and full screen the picture's 1-pixel lines stay continuous
# and of even weight (segment_crossing's AB, one pixel per column, and CD,
# one per row); resized and maximised, the pointer reaches exactly the pixel
# it is over, the last column and row and the first ones included (B follows
# the left button, D the right one).
source "$(dirname "$0")/window_lib.sh"

# Each line alone in its rectangle of the start picture.
even_lines() {
  await_even_line "$1" 110 300 80 100 columns
  await_even_line "$1" 255 220 140 150 rows
}

start_display 1920x1440
start_program segment_crossing "$(title_of segment_crossing)"
point_at 700 100
await_pixels start 150 350 FFFFFF 236 428 FF0000
even_lines x1.0

for size in "480 360 x0.6" "1280 960 x1.6" "1600 1200 x2.0"; do
  read -r width height name <<<"$size"
  resize_window "$width" "$height"
  even_lines "$name"
done

# Full screen: 1920x1440, the picture covers the whole window at x2.4.
xdotool key super+F11
eventually sh -c "xwininfo -id $WINDOW | grep -q 'Width: 1920'" || fail "no full screen"
read_geometry
even_lines full-screen
xdotool key super+F11
eventually sh -c "! xwininfo -id $WINDOW | grep -q 'Width: 1920'" || fail "full screen not left"

# 1100x700: scale 7/6, bars left and right.
resize_window 1100 700
[ "$(viewport_of 1100 700)" = "83 0 933 700" ] || fail "viewport of 1100x700: $(viewport_of 1100 700)"
await_even_line wide 110 300 80 100 columns
# Nothing of the picture on the bars.
expect_plain wide 0 0 83 700 000000
expect_plain wide 1016 0 84 700 000000
drag 1 200 400 799 599

# Maximised: bars on the two sides that the screen's shape leaves over.
double_click_title
[ "$WINDOW_W" -gt 1100 ] || fail "the maximised window is only ${WINDOW_W}x${WINDOW_H}"
read -r vx vy vw vh < <(viewport_of "$WINDOW_W" "$WINDOW_H")
[ $((vx + vy)) -gt 0 ] || fail "maximised to ${WINDOW_W}x${WINDOW_H}: no bars"
await_even_line maximised 300 220 95 60 rows
if [ "$vy" -gt 0 ]; then
  expect_plain maximised 0 0 "$WINDOW_W" "$vy" 000000
  expect_plain maximised 0 $((vy + vh)) "$WINDOW_W" $((WINDOW_H - vy - vh)) 000000
fi
if [ "$vx" -gt 0 ]; then
  expect_plain maximised 0 0 "$vx" "$WINDOW_H" 000000
  expect_plain maximised $((vx + vw)) 0 $((WINDOW_W - vx - vw)) "$WINDOW_H" 000000
fi
drag 3 250 400 0 0

double_click_title
resize_window 800 600
headless_after_drags moved-headless "1 200 400 799 599" "3 250 400 0 0"
await_picture moved moved-headless
# B on the last pixel, D on the first (the headless picture has them exactly there).
expect_pixels moved 799 599 FFFFFF 0 0 FFFFFF
press_key space
expect_exit 0
