#!/usr/bin/python3
"""Clips' figures, each beside its peer in the same run: what writing a clip
adds to a frame of a cross_product drag (goal: under 25 % of the frame time at
60 frames a second, 16.7 ms), against the same run without a clip, and the
clip's size per second for a drag and for animations.

usage: clip_bench.py BIN_DIR"""

import math
import os
import subprocess
import sys
import tempfile
import time

FRAMES = 600  # 10 s at 60 frames a second
FRAME_MS = 1000 / 60
GOAL = 0.25
RUNS = 3


def drag_script():
    """P2 of cross_product (679, 150) dragged round a circle, a step a frame:
    every frame a new picture. The mouse line is taken by the frame's mouse
    sample, the wait by its key poll."""
    lines = ["mouse 679 150 1", "wait 1"]
    for frame in range(FRAMES):
        angle = 2 * math.pi * frame / FRAMES
        x = round(560 + 120 * math.cos(angle))
        y = round(300 - 150 * math.sin(angle))
        lines += [f"mouse {x} {y} 1", "wait 1"]
    return "\n".join(lines + ["key 32"]) + "\n"


def best_seconds(command, env):
    best = math.inf
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, env=env, check=True, stderr=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    bin_dir = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        sessions = {
            "cross_product": ("drag", drag_script()),
            "normal_line": ("animation", f"wait {FRAMES}\nkey 32\n"),
            "line_circle": ("animation", f"wait {FRAMES}\nkey 32\n"),
        }
        print(f"Clip writing, {FRAMES} frames (10 s at 60 frames a second), best of {RUNS} runs")
        print(f"{'program':<14} {'session':<10} {'rate':>4} {'scale':>5} {'ms/frame':>9} "
              f"{'clip ms/frame':>13} {'% of 16.7 ms':>12} {'KiB':>7} {'KiB/s':>7}  goal")
        met = True
        for program, (kind, script) in sessions.items():
            path = os.path.join(work, f"{program}.txt")
            with open(path, "w") as f:
                f.write(script)
            env = dict(os.environ, WINGRAPH_DRIVER="headless", WINGRAPH_SCRIPT=path, WINGRAPH_SEED="7")
            env.pop("WINGRAPH_CLIP", None)
            plain = best_seconds([f"{bin_dir}/{program}"], env)
            for rate, scale in ((25, "1"), (50, "1"), (25, "1/2")):
                clip = os.path.join(work, "clip.gif")
                clipped = best_seconds([f"{bin_dir}/{program}"],
                                       dict(env, WINGRAPH_CLIP=clip, WINGRAPH_CLIP_RATE=str(rate),
                                            WINGRAPH_CLIP_SCALE=scale))
                extra_ms = max(clipped - plain, 0) * 1000 / FRAMES
                share = extra_ms / FRAME_MS
                kib = os.path.getsize(clip) / 1024
                goal = ""
                if kind == "drag":
                    goal = "met" if share < GOAL else "MISSED"
                    met = met and share < GOAL
                print(f"{program:<14} {kind:<10} {rate:>4} {scale:>5} {plain * 1000 / FRAMES:>9.3f} "
                      f"{extra_ms:>13.3f} {100 * share:>11.1f}% {kib:>7.1f} {kib / (FRAMES / 60):>7.1f}  {goal}")
        print("Every goal measured was met." if met else "Some goals were missed.")
        return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
