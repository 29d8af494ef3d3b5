#!/usr/bin/env bash
# The Windows launcher's program ends with the launcher, however that ends:
# it runs in a job that the system ends when the launcher's last handle to it
# closes. Here wine ends the launcher's process for a termination request or
# a kill; its program's window and process go too. Run through under_wine.sh.
source "$(dirname "$0")/../window/launcher_lib.sh"

# This test's processes carry a mark in their environment: other wine
# programs may run on the machine at the same time.
export LAUNCHER_ENDS_MARK=$$
marked() {
  local environ pid
  for environ in $(grep -lzx "LAUNCHER_ENDS_MARK=$$" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q "$1\.exe" && echo "$pid"
  done
  return 0
}

start_display
xdotool mousemove --sync 1270 1000
for signal in TERM KILL; do
  start_program launcher "$launcher_title"
  press_key a
  expect_program "PRODUS VECTORIAL" cross_product
  launcher=$(marked launcher)
  program=$(marked cross_product)
  [ -n "$launcher" ] && [ -n "$program" ] || fail "$signal: no launcher.exe or cross_product.exe process"
  kill -"$signal" $launcher
  eventually sh -c "! kill -0 $program" || {
    kill -KILL $program
    fail "$signal: the launcher's program goes on without it"
  }
  eventually sh -c "! xdotool search --onlyvisible --name '^PRODUS VECTORIAL\$'" ||
    fail "$signal: the program's window stays"
  stop_pid "$PROGRAM_PID"
  wait "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=""
done
