#!/usr/bin/env bash
# Soak: every frame-loop program runs for a long time headless, without a
# trace, while its resident size is read from /proc at intervals. A program
# passes when it ends normally, says nothing on stderr, was read at least
# six times, and its resident size at the end is within 512 kB of the size a
# third of the way through its run, once its script was loaded.
#
#   scripts/soak.sh            five million frames of normal_line and
#                              line_circle, 300000 frames of random mouse input
#                              for each drag-loop program, 400000 keys for each
#                              key-step one (scripts stay below 8 MiB)
#   scripts/soak.sh --short    about a tenth of that, a second or a few for
#                              each program (what the tests run)
#
# BIN names the folder of the built programs (build/default/bin by default).
set -euo pipefail
cd "$(dirname "$0")/.."
BIN="${BIN:-build/default/bin}"

short=0
[ "${1:-}" = "--short" ] && short=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ $short -eq 1 ]; then
  animation_frames=500000 drag_frames=100000 key_cycles=40000
else
  animation_frames=5000000 drag_frames=300000 key_cycles=400000
fi

# Drag-loop frames take two polls (the mouse, then the keyboard): a mouse
# line and a quiet turn each. The pointer wanders and the buttons change
# every few frames, modifiers included.
drag_script() {
  awk -v frames="$1" 'BEGIN {
    srand(8); x = 400; y = 300; b = 0
    split("0 1 1 1 2 3 4 9 17", values, " ")
    for (f = 0; f < frames; f++) {
      x += int(rand() * 61) - 30; y += int(rand() * 61) - 30
      if (x < 0) x = 0; if (x > 799) x = 799; if (y < 0) y = 0; if (y > 599) y = 599
      if (rand() < 0.1) b = values[1 + int(rand() * 9)]
      printf "mouse %d %d %d\nwait 1\n", x, y, b
    }
    print "key 32"
  }'
}

# Key-step cycles: one key each (never Esc), then Esc.
key_script() {
  awk -v cycles="$1" 'BEGIN { for (k = 0; k < cycles; k++) print "key " (32 + k % 90); print "key 27" }'
}

# The programs of one loop kind, as the launcher's catalogue gives them.
catalogue=$("$BIN/launcher" --catalogue)
programs_looping() { awk -F'\t' -v loop="$1" '$4 == loop { print $1 }' <<<"$catalogue"; }

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

failed=0
printf '%-18s %10s %8s %12s %12s %12s  %s\n' program frames seconds "start kB" "end kB" \
  "peak kB" verdict
soak() {
  local program=$1 frames=$2 script=$3
  local started ended start="" end="" peak="" pid status=0 verdict=ok sizes=()
  started=$(date +%s.%N)
  WINGRAPH_DRIVER=headless WINGRAPH_SCRIPT="$script" WINGRAPH_TRACE="" WINGRAPH_SEED=1 \
    "$BIN/$program" 2>"$work/stderr" &
  pid=$!
  # Read every 20 ms. The start is the reading a third of the way through,
  # when the script has long been loaded (a large one takes a while on a
  # busy machine); the end is the last reading before the program exits.
  while kill -0 "$pid" 2>/dev/null; do
    local now
    now=$(rss_kb "$pid")
    if [ -n "$now" ]; then
      sizes+=("$now")
      peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo "$peak")
    fi
    sleep 0.02
  done
  local readings=${#sizes[@]}
  if [ "$readings" -ge 1 ]; then
    start=${sizes[$((readings / 3))]}
    end=${sizes[$((readings - 1))]}
  fi
  wait "$pid" || status=$?
  ended=$(date +%s.%N)
  if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
    verdict="FAILED: exit status $status $(head -c 200 "$work/stderr")"
  elif [ "$readings" -lt 6 ]; then
    verdict="FAILED: ended after $readings readings of its size"
  elif [ $((end - start)) -gt 512 ]; then
    verdict="GREW by $((end - start)) kB"
  fi
  [ "$verdict" = ok ] || failed=1
  printf '%-18s %10d %8.1f %12s %12s %12s  %s\n' "$program" "$frames" \
    "$(awk -v a="$started" -v b="$ended" 'BEGIN { print b - a }')" "${start:--}" "${end:--}" "${peak:--}" "$verdict"
}

# A wait line holds at most 216000 polls.
awk -v n="$animation_frames" 'BEGIN { for (; n > 0; n -= 216000) print "wait " (n < 216000 ? n : 216000); print "key 32" }' \
  >"$work/animation.txt"
for program in $(programs_looping animation); do
  soak "$program" "$animation_frames" "$work/animation.txt"
done
drag_script "$drag_frames" >"$work/drag.txt"
for program in $(programs_looping drag); do
  soak "$program" "$drag_frames" "$work/drag.txt"
done
key_script "$key_cycles" >"$work/keys.txt"
for program in $(programs_looping key-steps); do
  soak "$program" "$key_cycles" "$work/keys.txt"
done
exit $failed
