#!/usr/bin/python3
"""Checks a clip against the run that made it, with an independent decoder.

Runs a program headless on a script with WINGRAPH_CLIP set, a snapshot taken
at every poll and the calls traced. From the trace it works out when each
picture was on screen (a flip a refresh, 1/60 s, after the one before at the
earliest; a Delay as long as it asks), which picture each frame of the clip
must show, and for how long. Pillow decodes the GIF; every frame must be the
program's picture seen through the clip's palette: the colours the program
drew in exact, the others near. Prints the colour difference.

  check_clip.py BIN PROGRAM SCRIPT [RATE [START [END [SCALE]]]]

With FIGURE=FILE.png set it also draws the difference: around the pixel
that differs most, the true picture, the clip's, and their difference
eight times as strong, each at three times the size.
"""
import math
import os
import subprocess
import sys
import tempfile

import numpy
from PIL import Image

REFRESH_MS = 1000 / 60
POLLS = ("GetMouseX", "KeyPressed", "ReadKey")


def with_snaps(script, folder):
    """The script with a snapshot before every poll's line."""
    lines, count = [], 0

    def snap():
        nonlocal count
        lines.append(f"snap {folder}/{count:06d}.png")
        count += 1

    for line in script.splitlines():
        words = line.split()
        if words and words[0] == "wait":
            for _ in range(int(words[1])):
                snap()
                lines.append("wait 1")
        elif words and words[0] in ("mouse", "key"):
            snap()
            lines.append(line)
        else:
            lines.append(line)
    return "\n".join(lines) + "\n"


DRAWING = ("ClearDevice", "Line", "LineTo", "Circle", "OutTextXY", "FillPoly")


def shown_pictures(trace, folder):
    """The pictures in the order shown, each with its time in ms: the window
    opened (black), each flip and each poll after drawing on the visible page
    (or the first after the window opened),
    a refresh after the one before at the earliest. A flip's picture is the
    snapshot of the next poll."""
    now, last_shown, polls = 0.0, -math.inf, 0
    shown = []
    colours = {0x000000, 0xFFFFFF}
    active = visual = 0
    drawn = False
    black = numpy.zeros((600, 800, 3), numpy.uint8)

    def show(picture):
        nonlocal now, last_shown
        now = max(now, last_shown + REFRESH_MS)
        last_shown = now
        shown.append([now, picture])

    for line in trace.splitlines():
        words = line.split()
        call = words[0] if words else ""
        if call == "InitGraph":
            # The new window is shown, and shown again at the first poll.
            active = visual = 0
            drawn = True
            show(black)
        elif call == "SetActivePage":
            active = int(words[1])
        elif call == "SetVisualPage":
            visual = int(words[1])
            drawn = False
            show(None)
        elif call in DRAWING:
            drawn = drawn or active == visual
        elif call == "Delay":
            now += int(words[1])
        elif call == "SetColor":
            colours.add(int(words[1][1:], 16))
        elif call == "SetFillStyle" and words[1] != "0":
            colours.add(int(words[2][1:], 16))
        elif call in POLLS:
            snap = f"{folder}/{polls:06d}.png"
            if drawn:
                show(snap)
                drawn = False
            elif shown[-1][1] is None:
                shown[-1][1] = snap
            polls += 1
    pictures = []
    for time, snap in shown:
        if snap is None:
            continue  # never polled while shown: no snapshot, and never sampled here
        pictures.append((time, snap if isinstance(snap, numpy.ndarray)
                         else numpy.asarray(Image.open(snap).convert("RGB"))))
    return pictures, now, colours


def expected_frames(pictures, end_ms, rate, start, end):
    """(picture, duration in cs) of each frame, as the settings sample them."""
    def sample_ms(k):
        return start * 1000 + k * 1000 / rate

    def cs(k):
        return round(k * 100 / rate)

    samples, k, p = [], 0, 0
    while sample_ms(k) <= end_ms and sample_ms(k) < end * 1000:
        while p + 1 < len(pictures) and pictures[p + 1][0] <= sample_ms(k):
            p += 1
        samples.append((k, p))
        k += 1
    last_sampled = pictures[samples[-1][1]][1]
    if not numpy.array_equal(last_sampled, pictures[-1][1]) and sample_ms(k) < end * 1000:
        samples.append((k, len(pictures) - 1))
        k += 1
    frames = []
    for k_, p_ in samples:
        if frames and numpy.array_equal(pictures[frames[-1][1]][1], pictures[p_][1]):
            continue
        frames.append((k_, p_))
    ends = [k_ for k_, _ in frames[1:]] + [k]
    last_cs = min(cs(k), round((end - start) * 100)) if math.isfinite(end) else cs(k)
    result = []
    for (k_, p_), k_end in zip(frames, ends):
        result.append((pictures[p_][1], (last_cs if k_end == k else cs(k_end)) - cs(k_)))
    return result


def halved(picture):
    """The picture at half size: each pixel the mean of four."""
    p = picture.astype(numpy.uint32)
    quads = p[0::2, 0::2] + p[1::2, 0::2] + p[0::2, 1::2] + p[1::2, 1::2]
    return ((quads + 2) // 4).astype(numpy.uint8)


def draw_figure(truth, got, difference, path, width=160, height=60, zoom=3):
    """True picture, clip, difference x8, side by side, round the worst pixel."""
    y, x = numpy.unravel_index(numpy.argmax(difference.max(axis=2)), difference.shape[:2])
    left = min(max(x - width // 2, 0), truth.shape[1] - width)
    top = min(max(y - height // 2, 0), truth.shape[0] - height)
    crops = [a[top:top + height, left:left + width] for a in
             (truth, got, numpy.minimum(difference * 8, 255).astype(numpy.uint8))]
    gap = numpy.full((height, 2, 3), 255, numpy.uint8)
    row = numpy.concatenate([crops[0], gap, crops[1], gap, crops[2]], axis=1)
    Image.fromarray(row).resize((row.shape[1] * zoom, height * zoom), Image.NEAREST).save(path)


def main():
    bin_dir, program, script = sys.argv[1:4]
    rate = float(sys.argv[4]) if len(sys.argv) > 4 else 25
    start = float(sys.argv[5]) if len(sys.argv) > 5 else 0
    end = float(sys.argv[6]) if len(sys.argv) > 6 else math.inf
    scale = sys.argv[7] if len(sys.argv) > 7 else "1"
    failures = []
    with tempfile.TemporaryDirectory() as work:
        snaps = os.path.join(work, "snaps")
        os.mkdir(snaps)
        with open(script) as f:
            expanded = with_snaps(f.read(), snaps)
        with open(os.path.join(work, "script.txt"), "w") as f:
            f.write(expanded)
        clip = os.path.join(work, "clip.gif")
        env = dict(os.environ, WINGRAPH_DRIVER="headless", WINGRAPH_SCRIPT=f"{work}/script.txt",
                   WINGRAPH_TRACE=f"{work}/trace.txt", WINGRAPH_SEED="7", WINGRAPH_CLIP=clip,
                   WINGRAPH_CLIP_RATE=str(rate), WINGRAPH_CLIP_SCALE=scale)
        if start:
            env["WINGRAPH_CLIP_START"] = str(start)
        if math.isfinite(end):
            env["WINGRAPH_CLIP_END"] = str(end)
        run = subprocess.run([f"{bin_dir}/{program}"], env=env, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print(f"FAIL: {program} ended with status {run.returncode}: {run.stderr}")
            return 1
        if [f for f in os.listdir(work) if f.endswith(".part")]:
            failures.append("a partial file was left beside the clip")
        with open(f"{work}/trace.txt") as f:
            pictures, end_ms, colours = shown_pictures(f.read(), snaps)
        expected = expected_frames(pictures, end_ms, rate, start, end)
        gif = Image.open(clip)
        size = os.path.getsize(clip)
        decoded = []
        for i in range(gif.n_frames):
            gif.seek(i)
            decoded.append((numpy.asarray(gif.convert("RGB")), gif.info["duration"]))
    if len(decoded) != len(expected):
        failures.append(f"{len(decoded)} frames, expected {len(expected)}")
    drawing = numpy.array(sorted(colours), numpy.uint32)
    errors, exact_pixels, all_pixels, worst = 0.0, 0, 0, 0
    figure_of = None
    for i, ((got, ms), (truth, cs)) in enumerate(zip(decoded, expected)):
        if scale != "1":
            truth = halved(truth)
        if got.shape != truth.shape:
            failures.append(f"frame {i}: {got.shape[1]}x{got.shape[0]}, expected {truth.shape[1]}x{truth.shape[0]}")
            continue
        if ms != cs * 10:
            failures.append(f"frame {i}: lasts {ms} ms, expected {cs * 10}")
        if i > 0 and numpy.array_equal(got, decoded[i - 1][0]):
            failures.append(f"frame {i} repeats frame {i - 1}")
        packed = truth.astype(numpy.uint32) @ numpy.array([1 << 16, 1 << 8, 1], numpy.uint32)
        in_drawing_colour = numpy.isin(packed, drawing)
        difference = numpy.abs(got.astype(int) - truth.astype(int))
        wrong = numpy.argwhere(in_drawing_colour & (difference.max(axis=2) > 0))
        if len(wrong):
            y, x = wrong[0]
            failures.append(f"frame {i}: {len(wrong)} pixels of drawing colours changed, first at ({x}, {y}): "
                            f"{truth[y, x].tolist()} shown as {got[y, x].tolist()}")
        errors += difference.sum()
        if int(difference.max()) > worst or figure_of is None:
            figure_of = (truth, got, difference)
        worst = max(worst, int(difference.max()))
        exact_pixels += int((difference.max(axis=2) == 0).sum())
        all_pixels += packed.size
        # Smoothed text stays legible: no pixel far from its true colour.
        if difference.max() > 48:
            y, x = numpy.argwhere(difference.max(axis=2) > 48)[0]
            failures.append(f"frame {i}: pixel ({x}, {y}) {truth[y, x].tolist()} shown as {got[y, x].tolist()}")
    seconds = sum(cs for _, cs in expected) / 100
    print(f"{program} rate {rate:g} scale {scale}: {len(decoded)} frames over {seconds:.2f} s, {size} bytes "
          f"({size / max(seconds, 0.01) / 1024:.1f} KiB/s); colour difference: mean "
          f"{errors / max(all_pixels * 3, 1):.4f} per channel, largest {worst}, "
          f"{100 * exact_pixels / max(all_pixels, 1):.3f} % of pixels exact")
    if os.environ.get("FIGURE") and figure_of is not None:
        draw_figure(*figure_of, os.environ["FIGURE"])
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
