#!/usr/bin/env bash
# The headless example of the documentation works as written: its commands,
# taken from docs/headless.md with the programs' folder put in, run in an
# empty folder, end with status 0 and leave the picture they say.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The first block of commands.
awk '/^```sh/ { block = 1; next } block && /^```/ { exit } block' "$root/docs/headless.md" |
  sed "s|build/demos/bin|$DEMOS_BIN|g" >"$work/example.sh"
grep -q cross_product "$work/example.sh" || { echo "FAIL: no example found in docs/headless.md" >&2; exit 1; }
(cd "$work" && bash -e example.sh) || { echo "FAIL: the example ends with status $?" >&2; exit 1; }
if [ ! -s "$work/drag.png" ] || [ ! -s "$work/trace.txt" ]; then
  echo "FAIL: the example leaves no drag.png or trace.txt" >&2
  exit 1
fi
