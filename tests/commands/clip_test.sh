#!/usr/bin/env bash
# Clips (WINGRAPH_CLIP): each decoded by Pillow and checked frame by frame
# against the pictures the run showed (tests/clip/check_clip.py); bad
# settings, an unwritable place, a full disk, an endless script and a run
# ended by a signal each get one line and their status, and never leave a
# partial GIF behind.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin=${DEMOS_BIN:-$root/build/default/bin}
# Debian's Python, with python3-pil and python3-numpy.
python=/usr/bin/python3
# shellcheck source=../support/check_lib.sh
. "$root/tests/support/check_lib.sh"

# A drag of cross_product's P2 in steps, a pause, a release.
printf 'mouse 679 150 1\nwait 2\nmouse 600 170 1\nwait 2\nmouse 500 190 1\nwait 2\nmouse 450 200 1\nwait 2\nmouse 450 200 0\nwait 30\nkey 32\n' >"$work/drag.txt"
# Quick input: a press and its release in one poll.
printf 'mouse 679 150 0\nwait 3\nmouse 679 150 1; mouse 300 300 0\nwait 10\nkey 32\n' >"$work/tap.txt"
printf 'wait 60\nkey 32\n' >"$work/turn.txt"
printf 'wait 40\nkey 32\n' >"$work/delays.txt"
# The menu with the pointer over two entries: more than 256 colours.
printf 'mouse 790 590 0\nmouse 400 371 0\nwait 3\nmouse 400 300 0\nwait 3\nkey 27\n' >"$work/menu.txt"

# program|script|rate start end scale
cases=(
  "cross_product|drag.txt|25"
  "cross_product|drag.txt|50 0.1 0.3"
  "cross_product|drag.txt|12.5 0 inf 1/2"
  "cross_product|tap.txt|25"
  "normal_line|turn.txt|25"
  "normal_line|turn.txt|10 0.25 0.8 1/2"
  "line_circle|delays.txt|20"
  "launcher|menu.txt|25"
)
for case in "${cases[@]}"; do
  IFS='|' read -r program script settings <<<"$case"
  # shellcheck disable=SC2086
  "$python" "$root/tests/clip/check_clip.py" "$bin" "$program" "$work/$script" $settings ||
    fail "$program $script $settings"
done

# The launcher's command makes the same clip of a recording.
mkdir "$work/cmd"
WINGRAPH_DRIVER=headless WINGRAPH_SEED=7 WINGRAPH_SCRIPT="$work/drag.txt" \
  WINGRAPH_CLIP="$work/cmd/by-settings.gif" "$bin/cross_product" || fail "cross_product with a clip"
WINGRAPH_SEED=7 "$bin/launcher" clip cross_product "$work/drag.txt" "$work/cmd/by-command.gif" ||
  fail "launcher clip: status $?"
cmp -s "$work/cmd/by-settings.gif" "$work/cmd/by-command.gif" || fail "launcher clip made another clip"
rm -r "$work/cmd"

# One line on stderr, the status, and no GIF nor partial file in the folder.
refused() {
  local what=$1 status=$2 expected_status=$3 folder=$4
  [ "$status" -eq "$expected_status" ] || fail "$what: status $status, expected $expected_status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$work/err")"
  [ -z "$(find "$folder" -name '*.gif*')" ] || fail "$what: left $(find "$folder" -name '*.gif*')"
}

run() { WINGRAPH_DRIVER=headless WINGRAPH_SEED=7 "$@" 2>"$work/err"; }

mkdir "$work/out"
for setting in WINGRAPH_CLIP_RATE=60 WINGRAPH_CLIP_RATE=0 WINGRAPH_CLIP_RATE=fast \
  WINGRAPH_CLIP_SCALE=2 WINGRAPH_CLIP_START=-1 "WINGRAPH_CLIP_END=1 WINGRAPH_CLIP_START=2"; do
  # shellcheck disable=SC2086
  run env $setting WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/drag.txt" "$bin/cross_product"
  refused "$setting" $? 2 "$work/out"
  grep -q "WINGRAPH_CLIP_" "$work/err" || fail "$setting: the line does not name the setting"
done

run "$bin/launcher" clip no_such_program "$work/drag.txt" "$work/out/c.gif"
refused "launcher clip of no program" $? 2 "$work/out"

run env WINGRAPH_CLIP="$work/missing/c.gif" WINGRAPH_SCRIPT="$work/drag.txt" "$bin/cross_product"
refused "a folder that is not there" $? 2 "$work"
grep -q "cannot write the clip $work/missing/c.gif" "$work/err" || fail "unwritable: $(cat "$work/err")"

# Input quoted in a message: control bytes escaped, a long path cut in the
# middle, the message one line.
run env WINGRAPH_CLIP_RATE=$'2\n5' WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/drag.txt" \
  "$bin/cross_product"
refused "a rate with a line break" $? 2 "$work/out"
grep -qF "not '2\x0A5'" "$work/err" || fail "a rate with a line break: $(cat "$work/err")"
long="$work/missing/$(printf 'x%.0s' {1..100})"$'\n'.gif
end=${long: -29}
run env WINGRAPH_CLIP="$long" WINGRAPH_SCRIPT="$work/drag.txt" "$bin/cross_product"
refused "a long path with a line break" $? 2 "$work"
grep -qxF "cross_product: cannot write the clip ${long:0:48}...${end//$'\n'/\\x0A}: No such file or directory" \
  "$work/err" || fail "a long path with a line break: $(cat "$work/err")"

# A full disk: the file may grow by a few KiB only.
(
  ulimit -f 4
  trap '' XFSZ
  run env WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/drag.txt" "$bin/cross_product"
)
refused "a full disk" $? 2 "$work/out"
grep -q "cannot write the clip" "$work/err" || fail "full disk: $(cat "$work/err")"

# A script that ends while the program still waits: no clip of half a run.
printf 'mouse 679 150 1\nwait 5\n' >"$work/short.txt"
run env WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/short.txt" "$bin/cross_product"
refused "a script that runs out" $? 3 "$work/out"

# An endless script (a wait is an hour at most: a day of them): without an
# end the clip is refused at 10 minutes...
for _ in $(seq 24); do echo 'wait 216000'; done >"$work/endless.txt"
run env WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/endless.txt" "$bin/normal_line"
refused "an endless script" $? 2 "$work/out"
grep -q "longer than 10 minutes" "$work/err" || fail "endless: $(cat "$work/err")"

# ... with one, the clip is whole at its end while the program goes on; a
# termination request then leaves it as it is.
WINGRAPH_DRIVER=headless WINGRAPH_CLIP="$work/out/end.gif" WINGRAPH_CLIP_END=2 \
  WINGRAPH_SCRIPT="$work/endless.txt" "$bin/normal_line" 2>"$work/err" &
pid=$!
for _ in $(seq 100); do [ -e "$work/out/end.gif" ] && break; sleep 0.1; done
kill -TERM $pid
wait $pid
"$python" -c "
from PIL import Image; import sys
gif = Image.open(sys.argv[1]); total = 0
for i in range(gif.n_frames):
    gif.seek(i); total += gif.info['duration']
sys.exit(0 if total == 2000 else f'{gif.n_frames} frames lasting {total} ms, expected 2000')
" "$work/out/end.gif" || fail "the clip with an end is not 2 s long"
rm -f "$work/out/end.gif"

# A run ended by a signal while the clip is written leaves nothing.
WINGRAPH_DRIVER=headless WINGRAPH_CLIP="$work/out/c.gif" WINGRAPH_SCRIPT="$work/endless.txt" \
  "$bin/normal_line" 2>"$work/err" &
pid=$!
sleep 1
kill -TERM $pid
wait $pid
status=$?
[ "$status" -eq 143 ] || fail "SIGTERM: status $status"
[ -z "$(find "$work/out" -name '*.gif*')" ] || fail "SIGTERM left $(find "$work/out" -name '*.gif*')"
exit $failed
