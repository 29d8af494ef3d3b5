#!/usr/bin/env bash
# Runs one real-window test of tests/window against the Windows programs: in
# the folder the test takes as BIN, each program is a small script that runs
# NAME.exe under wine for the window and the native build's program for the
# headless reference pictures, so that every picture the window shows is
# compared with the one the native build draws.
#   under_wine.sh TEST.sh
# WIN_BIN: the .exe files; NATIVE_BIN: the native programs; WINEPREFIX: a
# prefix made by make_prefix.sh.
set -euo pipefail
: "${WIN_BIN:?WIN_BIN must name the folder of the .exe files}"
: "${NATIVE_BIN:?NATIVE_BIN must name the folder of the native programs}"
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

programs=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$programs"' EXIT
for exe in "$WIN_BIN"/*.exe; do
  name=$(basename "$exe" .exe)
  [ -x "$NATIVE_BIN/$name" ] || { echo "no native $name in $NATIVE_BIN (build the default preset)" >&2; exit 1; }
  cat >"$programs/$name" <<SCRIPT
#!/bin/sh
[ "\${WINGRAPH_DRIVER:-}" = headless ] && exec "$NATIVE_BIN/$name" "\$@"
exec wine "$exe" "\$@"
SCRIPT
  chmod +x "$programs/$name"
done
BIN=$programs bash "$1"
