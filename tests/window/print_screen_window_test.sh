#!/usr/bin/env bash
# PrintScreen saves the drawing area, 800x600 at its own pixels whatever the
# window's size, as a PNG in the pictures folder named after the program and
# the time; it is no key for the program (a drag loop that ends on any key
# goes on), and a second press gives a second file.
source "$(dirname "$0")/window_lib.sh"

export XDG_CONFIG_HOME="$SHOTS/config" XDG_PICTURES_DIR="$SHOTS/pictures"
saved() { find "$XDG_PICTURES_DIR" -name 'segment_crossing *.png' 2>/dev/null | sort; }

# Waits until the pictures folder holds this many pictures; prints the newest.
await_saved() {
  eventually sh -c "[ \$(find '$XDG_PICTURES_DIR' -name '*.png' | wc -l) -eq $1 ]" ||
    fail "PrintScreen: $(saved | wc -l) pictures saved, expected $1"
  ls -t "$XDG_PICTURES_DIR"/*.png | head -n 1
}

# The saved file is the headless picture, pixel for pixel.
expect_saved_picture() {
  local file=$1
  [ "$(identify -format %wx%h "$file")" = 800x600 ] || fail "$file is not 800x600"
  [ "$(differing_pixels "$file" "$SHOTS/start-headless.png" null:)" = 0 ] ||
    fail "$file differs from the picture shown"
}

start_display
start_program segment_crossing "$(title_of segment_crossing)"
headless_picture start-headless "wait 2
snap @start-headless@
key 32"
await_picture start start-headless

press_key Print
first=$(await_saved 1)
expect_saved_picture "$first"
program_running || fail "PrintScreen ended the program"

resize_window 1280 960
press_key Print
second=$(await_saved 2)
[ "$second" != "$first" ] || fail "the second picture went over the first"
expect_saved_picture "$second"
program_running || fail "PrintScreen ended the program"

press_key space
expect_exit 0
