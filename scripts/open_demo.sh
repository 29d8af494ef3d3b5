#!/usr/bin/env bash
# Opens the launcher, one built demonstration by name, or lists them.
#   open_demo.sh [--fullscreen] [NAME]   --list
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
  *)
    # Names are matched exactly, never as patterns.
    if "$bin/launcher" --list | cut -f1 | grep -Fqx -- "$1"; then exec "$bin/$1"; fi
    echo "No demonstration is called '$1'; ./demo --list lists them." >&2
    exit 2
    ;;
esac
