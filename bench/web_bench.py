#!/usr/bin/python3
"""The web site's figures, measured in headless Chromium beside the native
program in the same run: the site's size (raw and gzip), navigation to the
first picture (warm cache), a drag frame in the browser against the native
one, and the main thread's share while a drag loop idles.

usage: web_bench.py SITE_DIR NATIVE_BIN_DIR"""

import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

DRAG_FRAMES = 300
IDLE_SECONDS = 5


def site_size(site_dir):
    raw = packed = 0
    for folder, _, files in os.walk(site_dir):
        for name in files:
            data = open(os.path.join(folder, name), "rb").read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    return raw, packed


def first_picture(browser, site):
    """ms from navigation to the first picture, the module in the cache."""
    times = []
    for _ in range(6):
        browser.open(site.url + "?demo=cross_product")
        browser.wait_for("Module.wingraph.status().firstShow >= 0", "the first picture")
        times.append(browser.status()["firstShow"])
    return sorted(times[1:])[len(times[1:]) // 2]


def browser_drag_frame(browser, site):
    """ms the program runs per frame while the pointer drags a point: one
    pointer move per frame, each taken by the next frame."""
    browser.open(site.url + "?demo=cross_product")
    browser.settle()
    browser.mouse("mousePressed", 560, 180, button="left", buttons=1)
    browser.settle()
    start = browser.status()
    for i in range(DRAG_FRAMES):
        browser.mouse("mouseMoved", 400 + i % 200, 100 + i % 150, buttons=1)
        browser.evaluate("new Promise(r => requestAnimationFrame(r))")
    end = browser.status()
    browser.mouse("mouseReleased", 400, 100, button="left")
    return (end["busy"] - start["busy"]) / (end["flips"] - start["flips"])


def idle_share(browser, site):
    """The main thread's busy share while cross_product's drag loop idles."""
    browser.open(site.url + "?demo=cross_product")
    browser.settle()
    browser.send("Performance.enable")

    def task_seconds():
        metrics = browser.send("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

    tasks, wall, flips = task_seconds(), time.monotonic(), browser.status()["flips"]
    time.sleep(IDLE_SECONDS)
    tasks, wall = task_seconds() - tasks, time.monotonic() - wall
    return tasks / wall, (browser.status()["flips"] - flips) / wall


def native_drag_frame(bin_dir):
    """ms per frame of the native cross_product (headless driver) dragging
    the same way: two runs that differ only in their number of frames."""
    def run(frames):
        lines = ["mouse 560 180 1"]
        for i in range(frames):
            # A drag frame polls twice: the mouse sample, then KeyPressed.
            lines += ["mouse %d %d 1" % (400 + i % 200, 100 + i % 150), "wait 1"]
        lines += ["key 32"]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
            script.write("\n".join(lines) + "\n")
        env = dict(os.environ, WINGRAPH_DRIVER="headless", WINGRAPH_SCRIPT=script.name)
        start = time.perf_counter()
        subprocess.run([os.path.join(bin_dir, "cross_product")], env=env, check=True)
        elapsed = time.perf_counter() - start
        os.unlink(script.name)
        return elapsed

    samples = [(run(4 * DRAG_FRAMES) - run(DRAG_FRAMES)) / (3 * DRAG_FRAMES) for _ in range(3)]
    return 1000 * sorted(samples)[1]


def main():
    site_dir, bin_dir = (os.path.abspath(a) for a in sys.argv[1:3])
    raw, packed = site_size(site_dir)
    site = Site(site_dir)
    browser = Browser()
    try:
        first = first_picture(browser, site)
        web_frame = browser_drag_frame(browser, site)
        native_frame = native_drag_frame(bin_dir)
        share, flips_per_second = idle_share(browser, site)
    finally:
        browser.close()
        site.close()
    print("site size: %.0f kB raw, %.0f kB gzip (goal < 1024 kB gzip)" % (raw / 1024, packed / 1024))
    print("navigation to first picture (warm cache): %.0f ms" % first)
    print("drag frame, cross_product: browser %.2f ms, native %.2f ms, ratio %.2f (goal <= 2)"
          % (web_frame, native_frame, web_frame / native_frame))
    print("main thread while the drag loop idles: %.1f %% (%.0f flips/s)"
          % (100 * share, flips_per_second))
    return 0


if __name__ == "__main__":
    sys.exit(main())
