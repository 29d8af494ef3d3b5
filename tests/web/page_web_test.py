#!/usr/bin/python3
"""The page around the programs, in headless Chromium: the gallery and its
links (the launcher's catalogue), the launcher running a program in the page
and coming back, the end of a program (its last picture kept, run again), a
program without a canvas, one that fails mid-run, the pointer mapped exactly
on a canvas scaled to a large window at device pixel ratio 2, and the canvas
at sizes no whole multiple of the picture equal to the window's scaler, pixel
for pixel.

usage: page_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR"""

import base64
import json
import os
import shutil
import subprocess
import sys

from browser import run_checks
from programs_web_test import Session, compare, drag, headless_snaps

LAUNCHER_TITLE = "DEMONSTRATII DE GEOMETRIE PLANA"


def catalogue(bin_dir):
    listing = subprocess.run([os.path.join(bin_dir, "launcher"), "--list"], check=True,
                             capture_output=True, text=True).stdout
    return [tuple(line.split("\t")) for line in listing.splitlines()]


def text(browser, selector):
    return browser.evaluate("document.querySelector(%r).textContent" % selector)


def gallery(browser, site, bin_dir, shots, work):
    browser.open(site.url)
    links = browser.evaluate("[...document.querySelectorAll('#demonstrations a')].map("
                             "a => [a.getAttribute('href'), a.querySelector('.title').textContent])")
    want = [("/?demo=" + name, title) for name, title in catalogue(bin_dir)]
    want.append(("/?demo=launcher", LAUNCHER_TITLE))
    assert [tuple(link) for link in links] == want, "gallery links %s, not %s" % (links, want)
    pictures = browser.evaluate("Promise.all([...document.querySelectorAll('#demonstrations img')]"
                                ".map(i => i.decode().then(() => i.naturalWidth, () => 0)))")
    assert all(width == 800 for width in pictures), "gallery pictures %s" % pictures
    browser.click_element("document.querySelector('a[data-demo=\"vector_angle\"]')")
    browser.wait_for("location.search === '?demo=vector_angle' && "
                     "document.getElementById('caption').textContent === "
                     "'UNGHIUL DINTRE 2 VECTORI'", "the link to open its program")


def launcher(browser, site, bin_dir, shots, work):
    browser.open(site.url + "?demo=launcher")
    s = Session(browser)
    s.settle()
    assert text(browser, "#caption") == LAUNCHER_TITLE
    browser.keep_canvas("menu")
    s.snap("menu.png")
    headless_snaps(bin_dir, "launcher", 1, s.script, work)
    compare(browser, os.path.join(work, "menu.png"), shots, "launcher", "menu")
    # The letter b runs the second entry in the page; its key ends it and
    # the launcher is back, as it was.
    s.key("b")
    assert text(browser, "#caption") == "UNGHIUL DINTRE 2 VECTORI", text(browser, "#caption")
    assert browser.evaluate("document.body.dataset.state") == "running"
    s.key("space")
    browser.wait_for("document.getElementById('caption').textContent === %r" % LAUNCHER_TITLE,
                     "the launcher to come back")
    # Back, the launcher first lets input meant for the program settle: 60
    # quiet turns, each a sleep of its own, before it marks its choice again.
    browser.settle(sleeps=150)
    browser.keep_canvas("back")
    # Back with the second entry marked, as Tab marks it.
    os.mkdir(os.path.join(work, "back"))
    headless_snaps(bin_dir, "launcher", 1, ["wait 4", "key 9", "wait 4", "snap back.png"],
                   os.path.join(work, "back"))
    compare(browser, os.path.join(work, "back", "back.png"), shots, "launcher", "back")
    s.key("Esc")
    browser.wait_for("document.body.dataset.state === 'ended'", "the launcher to end")
    assert browser.evaluate("document.body.dataset.status") == "0"


def program_end(browser, site, bin_dir, shots, work):
    """The last picture stays; Run it again starts the program afresh."""
    browser.open(site.url + "?demo=cross_product")
    s = Session(browser)
    s.settle()
    browser.keep_canvas("running")
    drag([(560, 180), (450, 120)])(s)
    browser.keep_canvas("dragged")
    s.key("a")
    assert browser.evaluate("document.body.dataset.state") == "ended"
    assert text(browser, "#message") == "The demonstration has ended."
    assert browser.evaluate("!document.getElementById('again').hidden && "
                            "document.getElementById('bar').hidden")
    s.snap("last.png")
    headless_snaps(bin_dir, "cross_product", 1, s.script, work)
    compare(browser, os.path.join(work, "last.png"), shots, "cross_product", "dragged")
    browser.click_element("document.getElementById('again')")
    browser.wait_for("document.body.dataset.state === 'running'", "the program to run again")
    browser.settle()
    browser.keep_canvas("again")
    assert browser.evaluate("window.kept.again.data.every((v, i) => v === "
                            "window.kept.running.data[i])"), "run again: not the first picture"


def no_canvas(browser, site, bin_dir, shots, work):
    browser.open(site.url)
    browser.evaluate("document.getElementById('wingraph').remove(); "
                     "Module.runDemo('cross_product')")
    browser.wait_for("document.body.dataset.state === 'ended'", "the program to end")
    message = text(browser, "#message")
    assert message.startswith("cross_product: cannot open the window: the page has no canvas"), \
        message
    assert "\n" not in message and browser.evaluate("document.body.dataset.status") == "1"


def fails_mid_run(browser, site, bin_dir, shots, work):
    """A program that fails while the page runs it: the launcher, running,
    starts one after the canvas has gone from the page. Its exit is thrown
    in the turn that woke the launcher from a sleep, and Asyncify hands it
    to the run's promise; the page tells it as it tells any end."""
    browser.open(site.url + "?demo=launcher")
    Session(browser).settle()
    browser.evaluate("void document.getElementById('wingraph').remove()")
    browser.key("b", "KeyB", "b", 66)
    browser.wait_for("document.body.dataset.state === 'ended'", "the program to fail")
    message = text(browser, "#message")
    assert message.startswith(
        "vector_angle: cannot open the window: the page has no canvas"), message
    assert browser.evaluate("document.body.dataset.status") == "1"
    assert browser.evaluate("!document.getElementById('again').hidden")
    assert not [line for line in browser.console if line.startswith("exception")], \
        browser.console


def scaled(browser, site, bin_dir, shots, work):
    """A large window at device pixel ratio 2: the picture scaled up with its
    aspect kept, and a drag ends where the same drag ends headless."""
    browser.send("Emulation.setDeviceMetricsOverride", width=1700, height=1400,
                 deviceScaleFactor=2, mobile=False)
    try:
        browser.open(site.url + "?demo=segment_crossing")
        left, top, width, height = browser.canvas_box()
        assert width > 1200 and width * 600 == height * 800, (width, height)
        s = Session(browser)
        s.settle()
        drag([(300, 400), (333, 431), (799, 599)], 2)(s)
        browser.keep_canvas("scaled")
        s.snap("scaled.png")
        headless_snaps(bin_dir, "segment_crossing", 1, s.script, work)
        compare(browser, os.path.join(work, "scaled.png"), shots, "segment_crossing", "scaled")
        os.makedirs(shots, exist_ok=True)
        browser.screenshot(os.path.join(shots, "scaled.page.png"))
    finally:
        browser.send("Emulation.clearDeviceMetricsOverride")


def read_ppm(path):
    """Width, height and the RGB bytes of a binary PPM."""
    with open(path, "rb") as ppm:
        magic, width, height, depth = ppm.readline(), *ppm.readline().split(), ppm.readline()
        assert magic.strip() == b"P6" and depth.strip() == b"255", path
        return int(width), int(height), ppm.read()


def canvas_differences(browser, label, rgb):
    """Pixels in which the canvas kept under label (at its own size) differs
    from the RGB bytes: their count and the first as [x, y, canvas, want]."""
    return browser.evaluate("""(() => {
      const want = Uint8Array.from(atob('%s'), c => c.charCodeAt(0));
      const kept = window.keptDevice[%s], have = kept.data;
      let count = want.length === 3 * kept.width * kept.height ? 0 : -1, first = null;
      for (let i = 0, j = 0; count >= 0 && j < want.length; i += 4, j += 3) {
        if (have[i] !== want[j] || have[i + 1] !== want[j + 1] || have[i + 2] !== want[j + 2]) {
          if (!first) first = [(i / 4) %% kept.width, Math.floor(i / 4 / kept.width),
                               Array.from(have.slice(i, i + 3)), Array.from(want.slice(j, j + 3))];
          ++count;
        }
      }
      return {count, first};
    })()""" % (base64.b64encode(rgb).decode(), json.dumps(label)))


def sized(browser, site, bin_dir, shots, work):
    """The picture shown at sizes that are no whole multiple of it, at device
    pixel ratios 1 and 2: the canvas holds, at the size in device pixels it
    is shown at, exactly what the window's scaler makes of the same page (no
    line dashed, no stroke lost), and at ratio 1 the screen shows exactly
    the canvas; the pointer reaches the last column and row and the first."""
    steps = [drag([(400, 300), (799, 599)], 1), drag([(400, 300), (0, 0)], 2),
             drag([(0, 0), (799, 599)], 2)]
    said = []
    for ratio, sizes in ((1, [(784, 588), (581, 436), (1280, 960)]), (2, [(784, 588), (1280, 960)])):
        browser.send("Emulation.setDeviceMetricsOverride", width=1700, height=1400,
                     deviceScaleFactor=ratio, mobile=False)
        try:
            browser.open(site.url + "?demo=segment_crossing")
            s = Session(browser)
            s.settle()
            kept = []
            for (width, height), step in zip(sizes, steps):
                label = "%dx%d@%d" % (width, height, ratio)
                browser.evaluate("(c => { c.style.width = '%gpx'; c.style.height = '%gpx'; })"
                                 "(document.getElementById('wingraph'))"
                                 % (width / ratio, height / ratio))
                browser.wait_for("(c => c.width === %d && c.height === %d)"
                                 "(document.getElementById('wingraph'))" % (width, height),
                                 "the canvas at " + label)
                step(s)
                browser.evaluate("void ((window.keptDevice = window.keptDevice || {})[%s] = "
                                 "document.getElementById('wingraph').getContext('2d')"
                                 ".getImageData(0, 0, %d, %d))" % (json.dumps(label), width, height))
                s.snap(label + ".png")
                if ratio == 1:
                    left, top, _, _ = browser.canvas_box()
                    screen = browser.send("Page.captureScreenshot", format="png", clip=dict(
                        x=left, y=top, width=width, height=height, scale=1))["data"]
                    browser.evaluate("""(async () => {
                      const bytes = Uint8Array.from(atob('%s'), c => c.charCodeAt(0));
                      const bitmap = await createImageBitmap(new Blob([bytes]),
                          {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
                      const c = new OffscreenCanvas(%d, %d).getContext('2d');
                      c.drawImage(bitmap, 0, 0);
                      window.keptDevice[%s] = c.getImageData(0, 0, %d, %d);
                    })()""" % (screen, width, height, json.dumps(label + " on screen"), width,
                               height))
                kept.append((label, width, height))
            headless_snaps(bin_dir, "segment_crossing", 1, s.script, work)
            for label, width, height in kept:
                ppm = os.path.join(work, label + ".ppm")
                subprocess.run([os.path.join(bin_dir, "scaled_picture"),
                                os.path.join(work, label + ".png"), str(width), str(height), ppm],
                               check=True)
                rgb = read_ppm(ppm)[2]
                for shown in [label] + ([label + " on screen"] if ratio == 1 else []):
                    result = canvas_differences(browser, shown, rgb)
                    if result["count"]:
                        os.makedirs(shots, exist_ok=True)
                        shutil.copy(ppm, os.path.join(shots, label + ".scaler.ppm"))
                        browser.screenshot(os.path.join(shots, label + ".page.png"))
                        raise AssertionError("%s: %d pixels differ from the window's scaler, "
                                             "first %s" % (shown, result["count"],
                                                           result["first"]))
                said.append(label)
        finally:
            browser.send("Emulation.clearDeviceMetricsOverride")
    return " ".join(said)


CHECKS = [gallery, launcher, program_end, no_canvas, fails_mid_run, scaled, sized]


if __name__ == "__main__":
    sys.exit(run_checks([(check.__name__, check) for check in CHECKS]))
