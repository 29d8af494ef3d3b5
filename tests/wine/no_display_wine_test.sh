#!/usr/bin/env bash
# A Windows program under wine with no display to show its window on ends
# as the native one does: status 1 and one line saying why, ending with the
# way to run without a display, and no system reason where the system gave
# none (wine leaves the error code at "success"). Run through under_wine.sh.
set -uo pipefail
: "${WIN_BIN:?}"
# shellcheck source=../support/check_lib.sh
. "$(dirname "$0")/../support/check_lib.sh"

hint="; to run without a display use the headless driver (WINGRAPH_DRIVER=headless, see README.md)"
for name in cross_product launcher; do
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 wine "$WIN_BIN/$name.exe" \
    </dev/null >"$work/out" 2>"$work/err.crlf"
  status=$?
  tr -d '\r' <"$work/err.crlf" >"$work/err"
  [ "$status" -eq 1 ] || fail "$name without a display: status $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name without a display says: $(cat "$work/err")"
  line=$(cat "$work/err")
  [[ $line == "$name: cannot open the window: "*"$hint" ]] ||
    fail "$name without a display says: $line"
  [[ $line == *"(Success)"* || $line == *"successfully"* ]] &&
    fail "$name without a display gives a success as its reason: $line"
  [ -s "$work/out" ] && fail "$name without a display writes to stdout: $(cat "$work/out")"
done
exit $failed
