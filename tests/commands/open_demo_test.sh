#!/usr/bin/env bash
# The command that opens a demonstration by name: reached through a link,
# names matched exactly (never as patterns), an unknown name refused with
# status 2 and one line, a listing that a reader may stop early, and full
# screen asked for the launcher or a program.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/scripts/open_demo.sh" "$work/open"
failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

for name in 'cross.product' '.*' 'cross_product ' '-x' 'launcher --list'; do
  "$work/open" "$name" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 2 ] || fail "'$name': status $status, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "No demonstration is called" "$work/err" ||
    fail "'$name': stderr is not the one friendly line: $(cat "$work/err")"
done

first=$("$work/open" --list | head -n 1)
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || fail "--list | head -1: status $status"
[ -n "$first" ] || fail "--list printed nothing"
[ "$("$work/open" --list | grep -c '^  ')" -eq 11 ] || fail "--list does not list eleven demonstrations"

WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT=/dev/null "$work/open" circumcircle 2>"$work/err"
status=$?
[ "$status" -eq 3 ] || fail "circumcircle through the link: status $status, expected 3 (no input)"
# Stand-ins that say what they were started as.
mkdir "$work/bin"
cat >"$work/bin/launcher" <<'STUB'
#!/bin/sh
[ "$1" = --list ] && printf 'cross_product\tPRODUS VECTORIAL\n' && exit
echo "launcher ${WINGRAPH_WINDOW:-normal}"
STUB
cat >"$work/bin/cross_product" <<'STUB'
#!/bin/sh
echo "cross_product ${WINGRAPH_WINDOW:-normal}"
STUB
chmod +x "$work/bin/launcher" "$work/bin/cross_product"
cases=(
  "|launcher normal"
  "--fullscreen|launcher fullscreen"
  "cross_product|cross_product normal"
  "--fullscreen cross_product|cross_product fullscreen"
)
for case in "${cases[@]}"; do
  IFS='|' read -r args expected <<<"$case"
  # shellcheck disable=SC2086
  got=$(env -u WINGRAPH_WINDOW DEMOS_BIN="$work/bin" "$work/open" $args 2>&1)
  [ "$got" = "$expected" ] || fail "'$args' started '$got', expected '$expected'"
done
exit $failed
