#!/usr/bin/env bash
# A session in a real window ended by a signal: its recording has whole lines
# up to the last poll and replays to the same calls and the same picture; and
# the program that the launcher started ends with the launcher, whatever
# ends it (a signal to it alone, its crash), leaving no window or process.
source "$(dirname "$0")/launcher_lib.sh"
# A crash is a SEGV sent to the launcher: under AddressSanitizer it must end
# the process as it does elsewhere, not be reported and turned into status 1.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0"

start_display
xdotool mousemove --sync 1270 1000

# A drag of P2 of about 0.7 s, recorded, then TERM, INT or HUP.
for signal in TERM INT HUP; do
  unset WINGRAPH_TRACE
  export WINGRAPH_RECORD="$SHOTS/$signal.rec" WINGRAPH_TRACE="$SHOTS/$signal.trace"
  set -m
  start_program cross_product "PRODUS VECTORIAL"
  set +m
  drag 1 679 150 450 200
  sleep 0.5
  shot "$signal-window"
  kill -"$signal" "$PROGRAM_PID"
  expect_exit $((128 + $(kill -l "$signal")))
  unset WINGRAPH_RECORD WINGRAPH_TRACE
  ls "$SHOTS"/*.part >/dev/null 2>&1 && fail "$signal: a temporary recording stays"
  [ -s "$SHOTS/$signal.rec" ] || fail "$signal: no recording"
  [ "$(tail -c 1 "$SHOTS/$signal.rec" | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "$signal: the recording ends mid-line"
  grep -q "^mouse 450 200 0" "$SHOTS/$signal.rec" || fail "$signal: the drag's release is missing"
  { cat "$SHOTS/$signal.rec"; printf 'snap %s\nkey 32\n' "$SHOTS/$signal-replay.png"; } \
    >"$SHOTS/$signal.script"
  WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$SHOTS/$signal.script" \
    WINGRAPH_TRACE="$SHOTS/$signal-replay.trace" "$BIN/cross_product" 2>"$SHOTS/$signal.stderr" ||
    fail "$signal: the replay ended with status $?: $(cat "$SHOTS/$signal.stderr")"
  # The replay's calls are the session's up to the signal (the session may
  # have drawn one frame more after its last recorded poll).
  lines=$(($(wc -l <"$SHOTS/$signal.trace") - 40))
  cmp -s <(head -n "$lines" "$SHOTS/$signal.trace") <(head -n "$lines" "$SHOTS/$signal-replay.trace") ||
    fail "$signal: the replay's calls differ from the session's"
  differ=$(differing_pixels "$SHOTS/$signal-window.png" "$SHOTS/$signal-replay.png" null:)
  [ "$differ" = 0 ] || fail "$signal: $differ pixels of the replay's picture differ from the window's"
done

# The launcher ended by a signal to it alone, or by its crash: its program's
# window goes too.
for signal in TERM INT HUP SEGV; do
  set -m
  start_program launcher "$launcher_title"
  set +m
  press_key a
  expect_program "PRODUS VECTORIAL" cross_product
  program=$(pgrep -P "$PROGRAM_PID") || fail "$signal: the launcher has no program"
  kill -"$signal" "$PROGRAM_PID"
  expect_exit $((128 + $(kill -l "$signal")))
  eventually sh -c "! kill -0 $program" || {
    kill -KILL "$program"
    fail "$signal: the launcher's program goes on without it"
  }
  eventually sh -c "! xdotool search --onlyvisible --name '^PRODUS VECTORIAL\$'" ||
    fail "$signal: the program's window stays"
done

# Files refused before the window opens, and a reader that goes away while
# the window runs: status 2 and one line, never a wait or SIGPIPE.
mkfifo "$SHOTS/fifo"
printf 'key 27\n' >"$SHOTS/s.txt"
rows=(
  "WINGRAPH_TRACE=$SHOTS/fifo|cannot write the trace file $SHOTS/fifo: it is no regular file"
  "WINGRAPH_RECORD=$SHOTS/fifo|cannot write the recording $SHOTS/fifo: it is no regular file"
  "WINGRAPH_SCRIPT=$SHOTS/s.txt WINGRAPH_RECORD=$SHOTS/s.txt|WINGRAPH_SCRIPT and WINGRAPH_RECORD name one file"
)
for row in "${rows[@]}"; do
  IFS='|' read -r settings says <<<"$row"
  status=0
  # shellcheck disable=SC2086
  timeout 10 env -u WINGRAPH_DRIVER -u WINGRAPH_TRACE -u WINGRAPH_RECORD $settings \
    "$BIN/cross_product" 2>"$SHOTS/row.log" || status=$?
  [ "$status" -eq 2 ] || fail "$settings: status $status, not 2"
  if [ "$(wc -l <"$SHOTS/row.log")" -ne 1 ] || ! grep -qF "$says" "$SHOTS/row.log"; then
    fail "$settings: stderr is not the one line '$says': $(cat "$SHOTS/row.log")"
  fi
done
[ "$(cat "$SHOTS/s.txt")" = "key 27" ] || fail "the script was written on"
# The trace fills its buffer within seconds of frames, and its next write
# finds the reader gone.
(
  status=0
  timeout 30 env -u WINGRAPH_DRIVER -u WINGRAPH_RECORD WINGRAPH_TRACE=/dev/stdout \
    "$BIN/cross_product" 2>"$SHOTS/pipe.log" || status=$?
  echo "$status" >"$SHOTS/pipe.status"
) | head -n 1 >/dev/null
[ "$(cat "$SHOTS/pipe.status")" -eq 2 ] ||
  fail "a trace pipe closed by its reader: status $(cat "$SHOTS/pipe.status"), not 2"
grep -q "cannot write the trace file /dev/stdout: Broken pipe" "$SHOTS/pipe.log" ||
  fail "a trace pipe closed by its reader: $(cat "$SHOTS/pipe.log")"
