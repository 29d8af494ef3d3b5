#!/usr/bin/env bash
# Makes the wine prefix WINEPREFIX that the wine tests share, once: a fresh
# one takes several seconds and prints its set-up lines; later runs reuse it.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -e "$WINEPREFIX/system.reg" ] && exit 0
wineboot -i >/dev/null 2>&1
wineserver -w
[ -e "$WINEPREFIX/system.reg" ] || { echo "wine could not make the prefix $WINEPREFIX" >&2; exit 1; }
