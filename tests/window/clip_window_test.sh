#!/usr/bin/env bash
# Shift+PrintScreen in a real window starts a clip and stops it: a GIF in the
# pictures folder named as PrintScreen names its pictures, the terminal says
# where, and no program sees the key (a drag loop that ends on any key goes
# on). Decoded by Pillow, the clip begins with the picture shown when it
# started, follows a drag, and ends with the picture shown when it stopped.
# The session, recorded, makes a clip headless that matches its pictures
# frame by frame; a pictures folder that cannot be made gets one line and
# the program goes on.
source "$(dirname "$0")/window_lib.sh"

export XDG_CONFIG_HOME="$SHOTS/config" XDG_PICTURES_DIR="$SHOTS/pictures"
python=/usr/bin/python3

start_display
WINGRAPH_RECORD="$SHOTS/session.txt" start_program cross_product "PRODUS VECTORIAL" 2>"$SHOTS/stderr"
point_at 100 500
await_start_picture 100 500

press_key shift+Print
eventually grep -q "recording a clip" "$SHOTS/stderr" ||
  fail "Shift+PrintScreen: nothing said on the terminal: $(cat "$SHOTS/stderr")"
drag 1 679 150 450 200
headless_after_drags drag-headless "1 679 150 450 200"
await_picture drag drag-headless
sleep 0.3
press_key shift+Print
eventually grep -q "clip saved as" "$SHOTS/stderr" ||
  fail "the second Shift+PrintScreen: $(cat "$SHOTS/stderr")"
program_running || fail "Shift+PrintScreen reached the program"

clip=$(find "$XDG_PICTURES_DIR" -name 'cross_product *.gif')
[ "$(wc -l <<<"$clip")" -eq 1 ] && [ -n "$clip" ] || fail "clips in the pictures folder: '$clip'"
# As every message shows a path: cut in the middle beyond 80 bytes.
shown=$clip
[ ${#clip} -gt 80 ] && shown="${clip:0:48}...${clip: -29}"
grep -qxF "cross_product: clip saved as $shown" "$SHOTS/stderr" ||
  fail "the terminal does not name $shown: $(cat "$SHOTS/stderr")"
[[ $(basename "$clip") =~ ^cross_product\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}-[0-9]{2}-[0-9]{2}\.gif$ ]] ||
  fail "the clip is named '$(basename "$clip")'"
[ -z "$(find "$XDG_PICTURES_DIR" -name '*.part')" ] || fail "a partial file was left"

"$python" - "$clip" "$SHOTS" <<'PY' || fail "the clip does not show the window's pictures"
import sys
from PIL import Image, ImageChops
clip, shots = sys.argv[1:]
gif = Image.open(clip)
frames = []
for i in range(gif.n_frames):
    gif.seek(i)
    frames.append(gif.convert("RGB"))
def differ(a, b):
    return sum(1 for p in ImageChops.difference(a, b).getdata() if p != (0, 0, 0))
first = differ(frames[0], Image.open(f"{shots}/start-headless.png").convert("RGB"))
last = differ(frames[-1], Image.open(f"{shots}/drag-headless.png").convert("RGB"))
print(f"{len(frames)} frames; first frame {first} pixels off the start, last {last} off the drag's end")
sys.exit(0 if first == 0 and last == 0 and len(frames) >= 3 else 1)
PY

press_key space
expect_exit 0
"$python" "$(dirname "$0")/../clip/check_clip.py" "$BIN" cross_product "$SHOTS/session.txt" ||
  fail "the clip made from the recorded session"

XDG_PICTURES_DIR=/proc/no-pictures start_program cross_product "PRODUS VECTORIAL" 2>"$SHOTS/stderr"
press_key shift+Print
eventually grep -q "the clip could not be saved in /proc/no-pictures" "$SHOTS/stderr" ||
  fail "no pictures folder: $(cat "$SHOTS/stderr")"
[ "$(wc -l <"$SHOTS/stderr")" -eq 1 ] || fail "no pictures folder: $(cat "$SHOTS/stderr")"
program_running || fail "a clip that could not be saved ended the program"
press_key space
expect_exit 0
