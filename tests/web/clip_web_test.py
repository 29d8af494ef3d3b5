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


def recorded_drag(browser, site, work, end):
    """A drag recorded from the start picture, the clip ended by end(session);
    the downloaded clip's name."""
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
    end(s)
    for _ in range(100):
        clips = [f for f in os.listdir(work) if f.endswith(".gif")]
        if clips:
            return clips[0]
        time.sleep(0.1)
    raise AssertionError("no GIF was downloaded")


def check_clip(browser, work, clip):
    """The clip's first and last frames against the canvas kept at those moments."""
    assert re.fullmatch(r"cross_product \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.gif", clip), clip
    for label in ("first", "last"):
        browser.save_canvas(os.path.join(work, label + ".png"), label)
    gif = Image.open(os.path.join(work, clip))
    frames = []
    for i in range(gif.n_frames):
        gif.seek(i)
        frames.append(gif.convert("RGB"))
    first = different_pixels(frames[0], Image.open(os.path.join(work, "first.png")))
    last = different_pixels(frames[-1], Image.open(os.path.join(work, "last.png")))
    assert len(frames) >= 3, "%d frames" % len(frames)
    assert first == 0 and last == 0, "first frame %d pixels off the canvas, last %d" % (first, last)
    return "%d frames, %d bytes" % (len(frames), os.path.getsize(os.path.join(work, clip)))


def drag_clip(browser, site, bin_dir, shots, work):
    said = check_clip(browser, work, recorded_drag(browser, site, work,
                                                   lambda s: s.bar("End the clip")))
    assert browser.evaluate("document.body.dataset.state") == "running", "the button ended the program"
    return said


def ended_by_the_program(browser, site, bin_dir, shots, work):
    """The program ends while a clip is recorded: the clip ends with it."""
    said = check_clip(browser, work, recorded_drag(browser, site, work, lambda s: s.bar("A key")))
    assert browser.evaluate("document.body.dataset.state") == "ended"
    assert browser.evaluate("document.getElementById('clip').textContent") == "Record a clip"
    return said


if __name__ == "__main__":
    sys.exit(run_checks([("drag clip", drag_clip), ("ended with a clip", ended_by_the_program)]))
