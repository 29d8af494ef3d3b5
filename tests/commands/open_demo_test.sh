#!/usr/bin/env bash
# The command that opens a demonstration by name: reached through a link,
# names matched exactly (never as patterns), an unknown name refused with
# status 2 and one line, and a listing that a reader may stop early.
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
exit $failed
