#!/usr/bin/env bash
# ./demo --open LINK in a real window: a session shared from the web page is
# replayed to the picture the headless driver gives for the same session,
# and the program then takes the window's input (a drag changes the picture,
# a key ends it).
source "$(dirname "$0")/window_lib.sh"
root="$(cd "$(dirname "$0")/../.." && pwd)"

start_display

# The link the page's Share gives for a session: the seed, and the session
# compressed (raw deflate) in base64url.
link_for() {
  local name=$1 session=$2
  printf '%s' "http://127.0.0.1/?demo=$name&seed=$WINGRAPH_SEED#session="
  python3 -c 'import base64, sys, zlib
d = zlib.compressobj(9, zlib.DEFLATED, -15)
packed = d.compress(open(sys.argv[1], "rb").read()) + d.flush()
print(base64.urlsafe_b64encode(packed).decode().rstrip("="))' "$session"
}

# Opens NAME's link in the window, compares the picture with the headless
# replay of the same session, then drags from (x, y) and ends it with a key.
open_and_go_on() {
  local name=$1 title=$2 x=$3 y=$4
  printf '%s\n' "$(link_for "$name" "$SHOTS/$name.session")" >"$SHOTS/$name.link"
  printf '#!/bin/sh\nDEMOS_BIN="%s" exec "%s/scripts/open_demo.sh" --open "$(cat "%s")"\n' \
    "$BIN" "$root" "$SHOTS/$name.link" >"$SHOTS/$name.open"
  chmod +x "$SHOTS/$name.open"
  start_program "$name" "$title" "$SHOTS/$name.open"
  sleep 0.5
  shot "$name-opened"
  { cat "$SHOTS/$name.session"; echo "snap $SHOTS/$name-headless.png"; echo "key 27"; } \
    >"$SHOTS/$name.script"
  WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$SHOTS/$name.script" "$BIN/$name" \
    2>"$SHOTS/$name.stderr" || fail "$name: the headless run ended with $?: $(cat "$SHOTS/$name.stderr")"
  local differ
  differ=$(differing_pixels "$SHOTS/$name-opened.png" "$SHOTS/$name-headless.png" null:)
  [ "$differ" = 0 ] || fail "$name: $differ pixels of the opened link differ from the headless replay"
  drag 1 "$x" "$y" 300 400
  sleep 0.3
  shot "$name-went-on"
  expect_different "$name-opened" "$name-went-on"
  press_key Escape
  expect_exit 0
}

printf 'mouse 560 180 1\nwait 2\nmouse 450 120 1\nwait 2\nmouse 450 120 0\nwait 3\n' \
  >"$SHOTS/cross_product.session"
open_and_go_on cross_product "PRODUS VECTORIAL" 450 120
