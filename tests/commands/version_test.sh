#!/usr/bin/env bash
# Every program answers --version with the project's version (CMakeLists.txt
# holds it) and ends; the launcher installed as geometry-demos answers as the
# package; a version that cannot be written ends with status 1 and one line;
# any other command line leaves a program as it was (it runs its script);
# the launcher's page shows the version.
set -uo pipefail
: "${DEMOS_BIN:?}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../support/check_lib.sh
. "$root/tests/support/check_lib.sh"

version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

names=$("$DEMOS_BIN/launcher" --list | cut -f1)
[ "$(wc -w <<<"$names")" -eq 11 ] || fail "the launcher lists: $names"
for name in $names launcher; do
  out=$("$DEMOS_BIN/$name" --version 2>"$work/err")
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version: status $status"
  [ "$out" = "$name (geometry-demos) $version" ] || fail "$name --version says '$out'"
  [ -s "$work/err" ] && fail "$name --version writes to stderr: $(cat "$work/err")"
done

ln -s "$DEMOS_BIN/launcher" "$work/geometry-demos"
out=$("$work/geometry-demos" --version)
[ "$out" = "geometry-demos $version" ] || fail "geometry-demos --version says '$out'"

"$DEMOS_BIN/cross_product" --version >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "--version to a full disk: status $status"
[ "$(cat "$work/err")" = "cross_product: the version could not be written" ] ||
  fail "--version to a full disk says: $(cat "$work/err")"

# Other command lines: the program runs as it always did, its script and all.
for arguments in "--versions" "--version extra" "-v" "version"; do
  rm -f "$work/snap.png"
  printf 'snap %s\nkey 32\n' "$work/snap.png" >"$work/script"
  # shellcheck disable=SC2086
  out=$(WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$work/script" \
    "$DEMOS_BIN/cross_product" $arguments 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "cross_product $arguments: status $status ($out)"
  [ -e "$work/snap.png" ] || fail "cross_product $arguments did not run its script"
  [ -z "$out" ] || fail "cross_product $arguments says: $out"
done

printf 'key 27\n' >"$work/script"
WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$work/script" WINGRAPH_TRACE="$work/trace" \
  "$DEMOS_BIN/launcher" || fail "the launcher, headless: status $?"
grep -q "^OutTextXY .* \"version $version\"$" "$work/trace" ||
  fail "the launcher's page does not show the version: $(grep OutTextXY "$work/trace" | head -n 3)"
exit $failed
