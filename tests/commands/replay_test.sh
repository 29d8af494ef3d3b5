#!/usr/bin/env bash
# WINGRAPH_REPLAY: a recorded session replayed first, then the driver's own
# input. A recorded drag of cross_product, a new random pair of
# intersections and a polygon of polygon_overlap end on the same pictures
# when replayed (random values left out, as a share link leaves them: the
# seed gives them again), and the program goes on taking input after the
# replay; a session's own random values come first; sessions that are no
# sessions end with status 2 and one line.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
headless() { env WINGRAPH_DRIVER=headless WINGRAPH_SEED=4 "$@"; }

# name, the input up to the snapshot, the input that goes on after it.
check() {
  local name=$1 before=$2 after=$3
  printf '%s\nsnap recorded.png\n%s\nsnap whole.png\nkey 27\nkey 27\nkey 27\n' "$before" "$after" >whole.txt
  headless WINGRAPH_SCRIPT=whole.txt "$DEMOS_BIN/$name" || fail "$name: the recorded run"
  printf '%s\n' "$before" >part.txt
  headless WINGRAPH_SCRIPT=part.txt WINGRAPH_RECORD=session.txt "$DEMOS_BIN/$name" 2>/dev/null
  grep -v '^random ' session.txt >shared.txt
  printf 'snap replayed.png\n%s\nsnap went_on.png\nkey 27\nkey 27\nkey 27\n' "$after" >live.txt
  headless WINGRAPH_SCRIPT=live.txt WINGRAPH_REPLAY=shared.txt "$DEMOS_BIN/$name" ||
    fail "$name: the replay"
  cmp -s recorded.png replayed.png || fail "$name: the replay ends on another picture"
  cmp -s whole.png went_on.png || fail "$name: going on after the replay gives another picture"
  cmp -s recorded.png whole.png && fail "$name: the input after the snapshot changes nothing"
}

check cross_product 'mouse 560 180 1
wait 2
mouse 450 120 1
wait 2
mouse 450 120 0
wait 3' 'mouse 450 120 1
wait 2
mouse 300 300 1
wait 2
mouse 300 300 0
wait 3'
# Random pairs of segments: the seed draws them again.
check intersections 'wait 2
key 32
wait 2' 'key 32
wait 2'
check polygon_overlap 'mouse 200 150 1; mouse 200 150 0
wait 1
mouse 500 180 1; mouse 500 180 0
wait 1
mouse 300 450 1; mouse 300 450 0
wait 1
mouse 300 300 2; mouse 300 300 0
wait 2' 'key 97
wait 2
mouse 250 250 1; mouse 250 250 0
wait 1
mouse 600 300 1; mouse 600 300 0
wait 1
mouse 450 500 1; mouse 450 500 0
wait 1
mouse 300 300 2; mouse 300 300 0
wait 2'

# A session that keeps its random values draws them under another seed too,
# before those of the driver's own script.
printf 'wait 2\nkey 32\nwait 2\nsnap recorded.png\nkey 27\nkey 27\nkey 27\n' >whole.txt
headless WINGRAPH_SCRIPT=whole.txt "$DEMOS_BIN/intersections" || fail "random values: the recorded run"
printf 'wait 2\nkey 32\nwait 2\n' >part.txt
headless WINGRAPH_SCRIPT=part.txt WINGRAPH_RECORD=session.txt "$DEMOS_BIN/intersections" 2>/dev/null
printf 'random 0\nsnap replayed.png\nkey 27\nkey 27\nkey 27\n' >live.txt
env WINGRAPH_DRIVER=headless WINGRAPH_SEED=5 WINGRAPH_SCRIPT=live.txt WINGRAPH_REPLAY=session.txt \
  "$DEMOS_BIN/intersections" || fail "random values: the replay"
cmp -s recorded.png replayed.png || fail "random values: the replay ends on another picture"

# What a replay refuses: status 2, one line naming the file.
printf 'mouse 1 2 3\nsnap x.png\n' >snap.txt
printf 'mouse 1 2\n' >malformed.txt
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' '\n' >long.txt
printf 'mouse 1 2 0\nwait 999999999\n' >endless.txt
printf 'mouse 1 2 0\nwait 200000\nwait 200000\nwait 200000\n' >hours.txt
printf 'key 27\n' >end.txt
for session in snap.txt malformed.txt long.txt endless.txt hours.txt missing.txt; do
  headless WINGRAPH_SCRIPT=end.txt WINGRAPH_REPLAY=$session "$DEMOS_BIN/cross_product" 2>err.txt
  status=$?
  [ $status -eq 2 ] || fail "$session: status $status, not 2"
  [ "$(wc -l <err.txt)" -eq 1 ] && grep -q "$session" err.txt || fail "$session: $(cat err.txt)"
done
[ -e x.png ] && fail "a replay wrote its snapshot"
exit $failed
