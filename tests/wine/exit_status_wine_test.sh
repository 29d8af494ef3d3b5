#!/usr/bin/env bash
# The Windows programs under wine end as the native ones do: the same exit
# status, stdout and stderr (their line ends aside: \r\n on Windows), case by case, for good
# and bad input to the headless driver and to the launcher's command line;
# the trace of the same run holds the same calls. Run through under_wine.sh.
set -euo pipefail
: "${WIN_BIN:?}" "${NATIVE_BIN:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check STATUS "PROGRAM [ARGUMENT...]" 'SCRIPT' [SETTING=VALUE...]
# Both builds run headless on the script (printf's escapes, \n between
# lines) with the settings; in a setting @W@ stands for the scratch folder
# and @B@ for the build (native or wine), so each writes files of its own.
check() {
  local expected=$1 name="$2 ${*:4}" script=$3 build status command
  local -a words settings
  read -r -a words <<<"$2"
  shift 3
  printf '%b\n' "$script" >"$work/script.txt"
  for build in native wine; do
    if [ $build = native ]; then
      command=("$NATIVE_BIN/${words[0]}")
    else
      command=(wine "$WIN_BIN/${words[0]}.exe")
    fi
    status=0
    settings=("${@//@W@/$work}")
    env WINGRAPH_DRIVER=headless WINGRAPH_SEED=7 WINGRAPH_SCRIPT="$work/script.txt" \
      "${settings[@]//@B@/$build}" "${command[@]}" "${words[@]:1}" \
      </dev/null >"$work/stdout.$build" 2>"$work/stderr.$build" || status=$?
    echo "$status" >"$work/status.$build"
    tr -d '\r' <"$work/stdout.$build" >"$work/out.$build"
    tr -d '\r' <"$work/stderr.$build" >"$work/err.$build"
  done
  [ "$(cat "$work/status.native")" = "$expected" ] ||
    { echo "FAIL: $name: status $(cat "$work/status.native"), expected $expected" >&2; failed=1; }
  for part in status out err trace; do
    [ -e "$work/$part.native" ] || continue
    cmp -s "$work/$part.native" "$work/$part.wine" || {
      echo "FAIL: $name: the $part differs under wine:" >&2
      diff "$work/$part.native" "$work/$part.wine" >&2 || true
      failed=1
    }
  done
  rm -f "$work"/*.native "$work"/*.wine
}

check 0 cross_product 'mouse 600 150 1\nwait 2\nmouse 450 200 1\nkey 32' WINGRAPH_TRACE=@W@/trace.@B@
check 0 circumcircle 'random 10 20 700 30 400 500\nkey 97\nkey 27' WINGRAPH_TRACE=@W@/trace.@B@
check 0 point_in_polygon 'key 27' WINGRAPH_TRACE=@W@/trace.@B@
check 0 "launcher --list" ''
check 0 "launcher --version" ''
check 0 "cross_product --version" ''
check 2 "launcher extra" ''
check 2 cross_product 'mouse 1 2'
check 2 cross_product 'jump 3'
check 2 circumcircle 'random 900\nkey 27'
check 2 circumcircle 'key 27' WINGRAPH_SEED=seven
check 2 cross_product 'key 32' WINGRAPH_SCRIPT=@W@/missing.txt
check 2 cross_product 'key 32' WINGRAPH_TRACE=@W@/missing/trace
check 2 cross_product 'key 32' WINGRAPH_RECORD=@W@/missing/record
check 3 vector_angle 'wait 2'
check 3 polygon_overlap 'mouse 100 100 1\nmouse 100 100 0'

# A driver that is not there: named the same way, with this build's list.
status=0
WINGRAPH_DRIVER=sdl2 wine "$WIN_BIN/cross_product.exe" </dev/null 2>"$work/stderr" || status=$?
[ $status -eq 2 ] && [ "$(tr -d '\r' <"$work/stderr")" = \
  "cross_product: WINGRAPH_DRIVER must be 'win32', 'headless' or 'window', not 'sdl2'" ] ||
  { echo "FAIL: WINGRAPH_DRIVER=sdl2: status $status, $(cat "$work/stderr")" >&2; failed=1; }
exit $failed
