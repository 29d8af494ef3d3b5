#!/usr/bin/env bash
# Opens the launcher, one built demonstration by name, or lists them; or
# replays a session shared from the web page and goes on from there.
#   open_demo.sh [--fullscreen] [NAME]   --list   --open LINK
# DEMOS_BIN names the folder of the built programs (build/demos/bin, which
# ./demo builds, by default).
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
bin="${DEMOS_BIN:-build/demos/bin}"
if [ "${1:-}" = --fullscreen ]; then
  export WINGRAPH_WINDOW=fullscreen
  shift
fi
case "${1:-}" in
  "")
    exec "$bin/launcher"
    ;;
  --list)
    list="./demo NAME opens one of these; ./demo alone opens the launcher:"
    while IFS=$'\t' read -r name title; do
      list+=$'\n'"$(printf '  %-18s %s' "$name" "$title")"
    done < <("$bin/launcher" --list)
    # A reader that stops early (| head) is no error: the write fails quietly
    # instead of ending the script with SIGPIPE.
    trap '' PIPE
    printf '%s\n' "$list" 2>/dev/null || true
    ;;
  --open)
    [ $# -eq 2 ] || { echo "usage: ./demo --open LINK (a link from the page's Share)" >&2; exit 2; }
    session=$(mktemp)
    trap 'rm -f "$session"' EXIT
    IFS=$'\t' read -r name seed < <(scripts/open_link.py "$2" "$session") || exit 2
    # The launcher's sessions go on in the programs it starts, each a
    # process of its own here: they replay in the page only.
    if ! "$bin/launcher" --list | cut -f1 | grep -Fqx -- "$name"; then
      echo "This link cannot be opened here: '$name' is not one of the demonstrations" \
        "(./demo --list); a launcher's session replays in the web page only." >&2
      exit 2
    fi
    WINGRAPH_SEED="$seed" WINGRAPH_REPLAY="$session" "$bin/$name"
    ;;
  *)
    # Names are matched exactly, never as patterns.
    if "$bin/launcher" --list | cut -f1 | grep -Fqx -- "$1"; then exec "$bin/$1"; fi
    echo "No demonstration is called '$1'; ./demo --list lists them." >&2
    exit 2
    ;;
esac
