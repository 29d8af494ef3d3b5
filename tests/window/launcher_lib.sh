# shellcheck shell=bash
# Shared steps of the launcher's real-window tests: the chosen program's
# window, the launcher's coming back, and how many programs it started.
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"

launcher_title="$(title_of launcher)"
# Each program the launcher starts writes a trace of its own, named after
# the launcher's with the count: how many were started.
export WINGRAPH_TRACE="$SHOTS/trace.txt"
started() { find "$SHOTS" -name 'trace.txt.*' | wc -l; }

# Waits until the window with this caption is the one that stays: SDL may
# make a window again while it opens (for its renderer, or full screen).
await_lasting_window() {
  local first second _
  for _ in $(seq 50); do
    first=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    sleep 0.2
    second=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$first" ] && [ "$first" = "$second" ] && xwininfo -id "$first" >/dev/null 2>&1 && return 0
  done
  fail "no lasting window called '$1'"
}

# The chosen program's window instead of the launcher's.
expect_program() {
  await_lasting_window "$1"
  find_window "$1" "the launcher's choice"
  xdotool search --onlyvisible --name "^${launcher_title}\$" >/dev/null &&
    fail "the launcher's window stays open while $1 runs"
  PROGRAM=$2
}

# The launcher's window, once it takes input again: it marks a row then, on
# a band across the list (the column of drawing-area x = 700 shows it).
await_launcher() {
  local column _
  PROGRAM=launcher
  await_lasting_window "$launcher_title"
  for _ in $(seq 50); do
    find_window "$launcher_title" "$1"
    read -r column _ < <(client_pixel 700 0 "$WINDOW_W" "$WINDOW_H")
    if import -window root -crop "1x${WINDOW_H}+$((WINDOW_X + column))+${WINDOW_Y}" +repage \
      "$SHOTS/column.png" 2>/dev/null &&
      convert "$SHOTS/column.png" -format %c histogram:info: | grep -qi '#283048'; then
      return 0
    fi
    sleep 0.1
  done
  fail "$1: the launcher does not take input"
}

# The keys given end the program; the launcher's window comes back.
expect_back_after() {
  local key
  for key in "$@"; do press_key "$key"; done
  await_launcher "the launcher after $PROGRAM"
  program_running || fail "the launcher ended with the program"
}

# The launcher's window at a size, once its window has been opened again.
await_launcher_size() {
  local _
  for _ in $(seq 50); do
    await_launcher "$2"
    [ "${WINDOW_W}x${WINDOW_H}" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: the launcher is ${WINDOW_W}x${WINDOW_H}, not $1"
}

