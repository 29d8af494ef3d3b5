#!/usr/bin/env bash
# A window that is really there, or a clear end: no usable display, the
# window destroyed by another program, and the display going away under the
# launcher each end with status 1 and one line on stderr, within moments.
source "$(dirname "$0")/window_lib.sh"

# Runs a command in the background with stderr to a file; sets PROGRAM_PID.
run_logged() {
  local log=$1
  shift
  "$@" 2>"$log" &
  PROGRAM_PID=$!
}

# The status is 1 and stderr holds exactly one line containing the text.
expect_one_line() {
  local log=$1 text=$2
  expect_exit 1
  [ "$(wc -l <"$log")" -eq 1 ] || fail "$PROGRAM: stderr is not one line: $(cat "$log")"
  grep -q -- "$text" "$log" || fail "$PROGRAM: stderr does not say '$text': $(cat "$log")"
}

PROGRAM=cross_product
# A display number with no server on it.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done
for setting in "DISPLAY=:$free" "DISPLAY=:$free XAUTHORITY=/nonexistent"; do
  started=$(date +%s%N)
  run_logged "$SHOTS/no-display.log" env -u WINGRAPH_DRIVER -u WAYLAND_DISPLAY $setting \
    "$BIN/cross_product"
  expect_one_line "$SHOTS/no-display.log" "WINGRAPH_DRIVER=headless"
  [ $((($(date +%s%N) - started) / 1000000)) -le 1000 ] || fail "$setting: took over a second to end"
done

start_display
start_program cross_product "$(title_of cross_product)"
kill "$PROGRAM_PID" 2>/dev/null
expect_exit 143
run_logged "$SHOTS/closed.log" env -u WINGRAPH_DRIVER "$BIN/cross_product"
find_window "$(title_of cross_product)" cross_product
xdotool windowclose "$WINDOW"
expect_one_line "$SHOTS/closed.log" "the window was closed by another program"

# The display goes away while the launcher waits for a demonstration: the
# demonstration and the launcher both end, neither goes on without a window.
PROGRAM=launcher
run_logged "$SHOTS/launcher.log" env -u WINGRAPH_DRIVER "$BIN/launcher"
find_window "$(title_of launcher)" launcher
press_key a
find_window "$(title_of cross_product)" "the launcher's cross_product"
kill "$XVFB_PID"
XVFB_PID=""
eventually sh -c "! kill -0 $PROGRAM_PID" || fail "the launcher goes on without a display"
expect_exit 1
grep -q "cross_product: the connection to the display was lost" "$SHOTS/launcher.log" ||
  fail "cross_product did not say it lost the display: $(cat "$SHOTS/launcher.log")"
grep -q "^launcher: cannot open the window" "$SHOTS/launcher.log" ||
  fail "the launcher did not say why it ended: $(cat "$SHOTS/launcher.log")"
