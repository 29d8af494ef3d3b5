#!/usr/bin/python3
"""The page's "Record a clip" button in headless Chromium: pressed, a drag,
pressed again, and the browser downloads a GIF made by the module, named as
the window names its pictures. Decoded by Pillow, its first frame is the
canvas's picture when the clip started and its last the canvas's when it
ended.

usage: clip_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR"""

import os
import re
import sys
import time

from PIL import Image, ImageChops

from browser import run_checks
from programs_web_test import Session


def different_pixels(a, b):
    difference = ImageChops.difference(a.convert("RGB"), b.convert("RGB"))
    return sum(1 for pixel in difference.getdata() if pixel != (0, 0, 0))


def drag_clip(browser, site, bin_dir, shots, work):
    browser.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=work)
    browser.open(site.url + "?demo=cross_product&seed=7")
    s = Session(browser)
    s.settle()
    browser.keep_canvas("first")
    s.bar("Record a clip")
    for x, y in ((679, 150), (600, 170), (520, 190), (450, 200)):
        s.mouse(x, y, 1)
    s.mouse(450, 200, 0)
    browser.keep_canvas("last")
    s.bar("End the clip")
    for _ in range(100):
        clips = [f for f in os.listdir(work) if f.endswith(".gif")]
        if clips:
            break
        time.sleep(0.1)
    assert clips, "no GIF was downloaded"
    assert re.fullmatch(r"cross_product \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.gif", clips[0]), clips[0]
    for label in ("first", "last"):
        browser.save_canvas(os.path.join(work, label + ".png"), label)
    gif = Image.open(os.path.join(work, clips[0]))
    frames = []
    for i in range(gif.n_frames):
        gif.seek(i)
        frames.append(gif.convert("RGB"))
    first = different_pixels(frames[0], Image.open(os.path.join(work, "first.png")))
    last = different_pixels(frames[-1], Image.open(os.path.join(work, "last.png")))
    assert len(frames) >= 3, "%d frames" % len(frames)
    assert first == 0 and last == 0, "first frame %d pixels off the canvas, last %d" % (first, last)
    assert browser.evaluate("document.body.dataset.state") == "running", "the button ended the program"
    return "%d frames, %d bytes" % (len(frames), os.path.getsize(os.path.join(work, clips[0])))


if __name__ == "__main__":
    sys.exit(run_checks([("drag clip", drag_clip)]))
