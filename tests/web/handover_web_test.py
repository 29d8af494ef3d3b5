#!/usr/bin/python3
"""What a teacher does with the site, in headless Chromium: the one-file
page opened from the disk (every program's first picture and its interaction
against the headless driver), the page in a frame of another origin (a tap
gives the picture the keyboard), the site offline after its first visit, its
failures said in words (a module missing, truncated or garbage, no
WebAssembly, a bad seed, an unknown name), full screen from the launcher's
box and the bar, and a phone's layout upright and on its side.

usage: handover_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR [CHECK...]"""

import base64
import json
import os
import shutil
import subprocess
import sys
import zlib

from browser import Browser, Site, run_checks
from page_web_test import catalogue, launcher
from programs_web_test import (CASES, Session, check_program, compare, drag, headless_snaps,
                               polygons)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def one_file(site_dir):
    return os.path.join(os.path.dirname(site_dir), "geometry-demos.html")


class Address:
    """Where check_program opens a page (a site's url, or the one file)."""

    def __init__(self, url):
        self.url = url


def file_program(program):
    def check(browser, site, bin_dir, shots, work):
        title = check_program(browser, Address("file://" + one_file(site.folder)), bin_dir,
                              shots, work, program)
        first = browser.status()["firstShow"]
        return "%-45s first picture %.0f ms after navigation" % (title, first)
    return check


def gallery_shows(browser, bin_dir):
    """Every demonstration listed with its picture, whatever else failed."""
    names = browser.evaluate("[...document.querySelectorAll('#demonstrations a')]"
                             ".map(a => a.dataset.demo)")
    want = [name for name, _ in catalogue(bin_dir)] + ["launcher"]
    assert names == want, "gallery %s, not %s" % (names, want)
    widths = browser.evaluate("Promise.all([...document.querySelectorAll('#demonstrations img')]"
                              ".map(i => i.decode().then(() => i.naturalWidth, () => 0)))")
    assert all(width == 800 for width in widths), "gallery pictures %s" % widths


def file_launcher(browser, site, bin_dir, shots, work):
    """The launcher in the one file, as on the site: its menu, a program run
    in the page and the launcher back."""
    launcher(browser, Address("file://" + one_file(site.folder)), bin_dir, shots, work)


def file_gallery(browser, site, bin_dir, shots, work):
    """The one file's gallery: every picture, and links to the same file."""
    url = "file://" + one_file(site.folder)
    browser.open(url)
    assert browser.evaluate("document.body.dataset.state") == "gallery"
    gallery_shows(browser, bin_dir)
    links = browser.evaluate("[...document.querySelectorAll('#demonstrations a')].map(a => a.href)")
    assert all(link.startswith(url + "?demo=") for link in links), links
    assert browser.evaluate("document.getElementById('home').href") == url


def file_gallery_link(browser, site, bin_dir, shots, work):
    file_gallery(browser, site, bin_dir, shots, work)
    browser.click_element("(a => (a.scrollIntoView(), a))("
                          "document.querySelector('a[data-demo=\"segment_crossing\"]'))")
    browser.wait_for("location.search === '?demo=segment_crossing' && document.getElementById("
                     "'caption').textContent === 'INTERSECTII DE SEGMENTE'", "the program")


def forget(browser, site):
    """Drops what the browser keeps for a site of the test's own (its offline
    worker and files): another site may get its port, and so its origin."""
    browser.send("Storage.clearDataForOrigin", origin=site.url.rstrip("/"), storageTypes="all")
    browser.navigate("about:blank")


def problem(browser, url, kind):
    # From another page: a link that differs from the page's address in its
    # fragment alone would be opened in the same page (which loads again).
    browser.navigate("about:blank")
    browser.open(url)
    browser.wait_for("document.body.dataset.state === 'problem'", "the page to say the problem")
    said = browser.evaluate("document.getElementById('problem').textContent")
    assert browser.evaluate("document.body.dataset.problem") == kind, (kind, said)
    assert browser.evaluate("document.getElementById('stage').hidden"), "the stage still shows"
    assert "WINGRAPH" not in said and "\n" not in said, said
    return said


# What is done to a copy of the site, what the page says (its kind and a
# part of its words).
BROKEN = [
    ("no demos.wasm", lambda site: os.remove(os.path.join(site, "demos.wasm")),
     "unreachable", "the file demos.wasm did not arrive"),
    ("no demos.js", lambda site: os.remove(os.path.join(site, "demos.js")),
     "unreachable", "the file demos.js did not arrive"),
    ("demos.wasm cut short", lambda site: truncate(os.path.join(site, "demos.wasm")),
     "damaged", "demos.wasm is damaged or incomplete"),
    ("garbage demos.wasm", lambda site: open(os.path.join(site, "demos.wasm"), "wb").write(
        b"<html>not found</html>" * 50), "damaged", "demos.wasm is damaged or incomplete"),
]


def truncate(path):
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        f.truncate(size // 2)


def broken_module(browser, site, bin_dir, shots, work):
    said = []
    for label, damage, kind, words in BROKEN:
        copy = os.path.join(work, label.replace(" ", "_"))
        shutil.copytree(site.folder, copy)
        damage(copy)
        broken = Site(copy)
        try:
            for query in ("?demo=cross_product", ""):
                text = problem(browser, broken.url + query, kind)
                assert words in text, "%s: %r" % (label, text)
                gallery_shows(browser, bin_dir)
        finally:
            forget(browser, broken)
            broken.close()
        said.append(label)
    return "said and gallery shown: " + ", ".join(said)


def site_from_disk(browser, site, bin_dir, shots, work):
    """The site's index.html opened from the disk: Chromium fetches no module
    from file://, and the page points to the one file."""
    url = "file://" + os.path.join(site.folder, "index.html")
    text = problem(browser, url + "?demo=cross_product", "unreachable")
    assert "opened from a file: open geometry-demos.html" in text, text
    gallery_shows(browser, bin_dir)
    links = browser.evaluate("[...document.querySelectorAll('#demonstrations a')].map(a => a.href)")
    assert all(link.startswith(url + "?demo=") for link in links), links


def no_webassembly(browser, site, bin_dir, shots, work):
    added = browser.send("Page.addScriptToEvaluateOnNewDocument",
                         source="delete window.WebAssembly")
    try:
        text = problem(browser, site.url + "?demo=vector_angle", "no-webassembly")
        assert "has no WebAssembly" in text, text
        gallery_shows(browser, bin_dir)
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"])


def bad_seed(browser, site, bin_dir, shots, work):
    for seed in ("abc", "-1", "1.5", "7x"):
        text = problem(browser, site.url + "?demo=cross_product&seed=" + seed, "seed")
        assert "seed=%s" % seed in text and "whole number" in text, text
        assert browser.evaluate("document.getElementById('again').offsetParent === null"), \
            "Run it again is offered"
        link = browser.evaluate("document.querySelector('#problem a').href")
        assert link == site.url + "?demo=cross_product", link
    # The link runs it without the seed.
    browser.click_element("document.querySelector('#problem a')")
    browser.wait_for("document.body.dataset.state === 'running'", "the program without a seed")


def unknown_name(browser, site, bin_dir, shots, work):
    text = problem(browser, site.url + "?demo=no_such_demo", "unknown")
    assert text.startswith('There is no demonstration called "no_such_demo".'), text
    gallery_shows(browser, bin_dir)


def offline(browser, site, bin_dir, shots, work):
    """A first visit served; then the server gone and the network switched
    off: the gallery and a program open as before."""
    # Every file of the site but the worker itself, and the folder's address.
    kept = sum(len(files) for _, _, files in os.walk(site.folder))
    own = Site(site.folder)
    try:
        browser.open(own.url)
        browser.wait_for("navigator.serviceWorker.controller !== null && caches.keys().then("
                         "names => names.length === 1 && caches.open(names[0])).then(c => c && "
                         "c.keys()).then(k => k && k.length === %d)" % kept,
                         "the site to be kept for offline use")
    finally:
        own.close()
    browser.send("Network.enable")
    browser.send("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    try:
        browser.open(own.url)
        browser.wait_for("document.body.dataset.state === 'gallery'", "the gallery offline")
        gallery_shows(browser, bin_dir)
        browser.open(own.url + "?demo=segment_crossing&seed=1")
        s = Session(browser)
        s.settle()
        browser.keep_canvas("offline")
        s.snap("offline.png")
        headless_snaps(bin_dir, "segment_crossing", 1, s.script, work)
        compare(browser, os.path.join(work, "offline.png"), shots, "segment_crossing", "offline")
    finally:
        browser.send("Network.emulateNetworkConditions", offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        forget(browser, own)


def offline_update(browser, site, bin_dir, shots, work):
    """A site built anew: once the browser has looked for a new worker, the
    new one replaces the old one, and its files the kept ones."""
    copy = os.path.join(work, "site")
    shutil.copytree(site.folder, copy)
    served = Site(copy)
    try:
        browser.open(served.url)
        browser.wait_for("navigator.serviceWorker.controller !== null", "the worker")
        with open(os.path.join(copy, "page.css"), "a") as css:
            css.write("#top { --built: anew; }\n")
        subprocess.run([sys.executable, os.path.join(ROOT, "web", "stamp_offline.py"), copy,
                        os.path.join(ROOT, "web", "offline.js")], check=True)
        # Built later than the visit (the server answers by the second).
        later = os.path.getmtime(os.path.join(copy, "offline.js")) + 60
        os.utime(os.path.join(copy, "offline.js"), (later, later))
        kept = "fetch('page.css').then(r => r.text()).then(t => t.includes('--built'))"
        assert not browser.evaluate(kept), "the new file before the page was loaded again"
        # The browser looks for a new worker in its own time; here at once.
        browser.evaluate("navigator.serviceWorker.getRegistration().then(r => r.update())")
        for _ in range(50):
            browser.open(served.url)
            if browser.evaluate(kept):
                break
        else:
            raise AssertionError("the kept files were not replaced")
        try:
            browser.wait_for("caches.keys().then(names => names.length === 1)",
                             "the old files to be dropped", limit=10)
        except AssertionError:
            raise AssertionError("old files still kept: %s" % browser.evaluate("caches.keys()"))
    finally:
        forget(browser, served)
        served.close()


def in_a_frame(browser, site, bin_dir, shots, work):
    """?embed=1 in a 640x480 frame of a page from another origin (another
    port): the picture and the bar fill it, the aspect kept; keys reach the
    program once the picture has been tapped (a touch), and the keyboard
    comes back with a click after it has gone to the outer page."""
    has_keyboard = ("document.hasFocus() && document.activeElement === "
                    "document.getElementById('wingraph')")
    outer = os.path.join(work, "outer")
    os.mkdir(outer)
    with open(os.path.join(outer, "index.html"), "w") as f:
        f.write('<!doctype html><body style="margin:20px"><p>A course page '
                '<button id="outside">Elsewhere</button></p>'
                '<iframe src="%s?demo=circumcircle&seed=3&embed=1" width="640" height="480" '
                'allow="fullscreen" style="border:0"></iframe></body>' % site.url)
    other = Site(outer)
    try:
        browser.navigate(other.url)
        frame = browser.enter_frame("iframe")
        try:
            browser.wait_for("document.body.dataset.state === 'running'", "the framed program")
            left, top, width, height = browser.evaluate(
                "(b => [b.left, b.top, b.width, b.height])(document.getElementById('wingraph')"
                ".getBoundingClientRect())")
            bar = browser.evaluate("document.getElementById('bar').getBoundingClientRect().bottom")
            assert width * 600 == height * 800 or abs(width * 600 - height * 800) <= 800, \
                (width, height)
            assert bar <= 480 and height >= 480 - 2 * 56, (height, bar)
            assert browser.evaluate("document.getElementById('top').offsetParent === null")
            assert not browser.evaluate("document.hasFocus()"), "the frame has the keyboard"
            s = Session(browser)
            s.settle()
            s.snap("first.png")
            browser.keep_canvas("first")
            # A tap on the picture, then keys.
            s.touch_drag([(400, 300)])
            assert browser.evaluate(has_keyboard), "no keyboard after a tap"
            s.key("A")
            s.key("Enter")
            s.snap("after.png")
            browser.keep_canvas("after")
            headless_snaps(bin_dir, "circumcircle", 3, s.script, work)
            compare(browser, os.path.join(work, "first.png"), shots, "circumcircle", "first")
            compare(browser, os.path.join(work, "after.png"), shots, "circumcircle", "after")
        finally:
            browser.leave_frame(frame)
        browser.evaluate("document.getElementById('outside').focus()")
        frame = browser.enter_frame("iframe")
        try:
            assert not browser.evaluate("document.hasFocus()"), "the keyboard stayed in the frame"
            s.mouse(400, 300, 1)
            s.mouse(400, 300, 0)
            assert browser.evaluate(has_keyboard), "no keyboard after a click"
        finally:
            browser.leave_frame(frame)
            forget(browser, other)
    finally:
        other.close()
    return "picture %dx%d in the 640x480 frame" % (width, height)


def take_link(browser):
    browser.click_element("document.getElementById('share')")
    browser.wait_for("!document.getElementById('shared').hidden", "the link")
    assert browser.evaluate("document.getElementById('shared').dataset.fits") == "true"
    return browser.evaluate("document.getElementById('link').value")


def shared(program, interaction, carry_on):
    """The program driven in one browser, its link taken and opened in a
    fresh browser: the same picture, pixel for pixel; carrying on there
    gives what the whole input gives headless. ./demo --open LINK (headless
    here) replays it to the same picture too."""
    def check(browser, site, bin_dir, shots, work):
        browser.open(site.url + "?demo=" + program)
        s = Session(browser)
        s.settle()
        interaction(s)
        browser.keep_canvas("shared")
        shared_png = os.path.join(work, "shared.png")
        browser.save_canvas(shared_png, "shared")
        link = take_link(browser)
        assert link.startswith(site.url + "?demo=%s&seed=" % program) and "#session=" in link, link
        seed = int(link.split("&seed=")[1].split("#")[0])
        fresh = Browser()
        try:
            fresh.open(link)
            t = Session(fresh)
            t.settle()
            fresh.keep_canvas("replayed")
            compare(fresh, shared_png, shots, program, "replayed")
            carry_on(t)
            fresh.keep_canvas("carried")
            t.snap("carried.png")
            headless_snaps(bin_dir, program, seed, s.script + t.script, work)
            compare(fresh, os.path.join(work, "carried.png"), shots, program, "carried")
        finally:
            fresh.close()
        desktop = os.path.join(work, "desktop.txt")
        with open(desktop, "w") as f:
            # ./demo works from the project's folder: the snapshot's path is whole.
            f.write("snap %s\n" % os.path.join(work, "desktop.png") + "key 27\n" * 4)
        run = subprocess.run([os.path.join(ROOT, "scripts", "open_demo.sh"), "--open", link],
                             env=dict(os.environ, DEMOS_BIN=bin_dir, WINGRAPH_DRIVER="headless",
                                      WINGRAPH_SCRIPT=desktop), cwd=work, capture_output=True,
                             text=True, timeout=120)
        assert run.returncode == 0, run.stderr
        compare(browser, os.path.join(work, "desktop.png"), shots, program, "shared")
        return "link of %d characters" % len(link)
    return check


def shared_launcher(browser, site, bin_dir, shots, work):
    """The launcher's session goes on in the program it started (the same
    module): its link opens there, on the same picture. On the desktop, where
    the program is a process of its own, ./demo --open refuses it."""
    browser.open(site.url + "?demo=launcher")
    s = Session(browser)
    s.settle()
    s.key("b")
    drag([(500, 300), (520, 290), (560, 220)])(s)
    browser.keep_canvas("shared")
    shared_png = os.path.join(work, "shared.png")
    browser.save_canvas(shared_png, "shared")
    link = take_link(browser)
    fresh = Browser()
    try:
        fresh.open(link)
        Session(fresh).settle()
        assert fresh.evaluate("document.getElementById('caption').textContent") == \
            "UNGHIUL DINTRE 2 VECTORI"
        fresh.keep_canvas("replayed")
        compare(fresh, shared_png, shots, "launcher", "replayed")
    finally:
        fresh.close()
    run = subprocess.run([os.path.join(ROOT, "scripts", "open_demo.sh"), "--open", link],
                         env=dict(os.environ, DEMOS_BIN=bin_dir, WINGRAPH_DRIVER="headless"),
                         cwd=work, capture_output=True, text=True, timeout=60)
    assert run.returncode == 2 and "web page only" in run.stderr, (run.returncode, run.stderr)


def packed(script):
    deflate = zlib.compressobj(9, zlib.DEFLATED, -zlib.MAX_WBITS)
    data = deflate.compress(script.encode()) + deflate.flush()
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


# Fragments the page refuses (what it says), and whether the desktop's
# --open refuses them before the program runs.
BAD_LINKS = [
    ("A" * 8001, "too long"),
    ("not*base64", "damaged"),
    ("AAAA", "damaged"),
    (packed("mouse 1 2 3\n")[:-3], "damaged"),
    (packed("hello world\n"), "damaged"),
    (packed("mouse 400 300 1\nsnap /tmp/x.png\n"), "damaged"),
    (packed("mouse 400 300 1\nwait 999999999\n"), "damaged"),
]


def bad_links(browser, site, bin_dir, shots, work):
    for fragment, words in BAD_LINKS:
        link = site.url + "?demo=cross_product&seed=1#session=" + fragment
        text = problem(browser, link, "link")
        assert words in text, (fragment[:20], text)
        assert browser.evaluate("document.querySelector('#problem a').href") == \
            site.url + "?demo=cross_product"
        gallery_shows(browser, bin_dir)
        run = subprocess.run([os.path.join(ROOT, "scripts", "open_demo.sh"), "--open", link],
                             env=dict(os.environ, DEMOS_BIN=bin_dir, WINGRAPH_DRIVER="headless"),
                             cwd=work, capture_output=True, text=True, timeout=60)
        assert run.returncode == 2 and len(run.stderr.strip().splitlines()) == 1, \
            (fragment[:20], run.returncode, run.stderr)
    # A browser that cannot unpack a link says so, and offers no Share.
    added = browser.send("Page.addScriptToEvaluateOnNewDocument",
                         source="delete window.DecompressionStream")
    try:
        link = site.url + "?demo=cross_product&seed=1#session=" + packed("wait 1\n")
        assert "cannot open shared links" in problem(browser, link, "link")
        browser.open(site.url + "?demo=cross_product")
        assert browser.evaluate("document.getElementById('share').hidden"), "Share offered"
    finally:
        browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=added["identifier"])
    # What Share makes of a session too long for a link: none; a long one
    # that fits comes back as it was.
    browser.open(site.url + "?demo=cross_product")
    assert browser.evaluate("""(() => {
      let noise = '';
      for (let i = 0; i < 3000; ++i)
        noise += 'mouse ' + Math.floor(Math.random() * 800) + ' ' +
                 Math.floor(Math.random() * 600) + ' 1\\nwait 1\\n';
      return SharedSession.encode(noise);
    })()""") is None, "a link made of a session too long for one"
    fits = "".join("mouse %d %d 1\nwait 2\n" % (i % 800, i % 600) for i in range(1500))
    assert browser.evaluate("SharedSession.encode(%s).then(f => f && SharedSession.decode(f))"
                            % json.dumps(fits)) == fits, "a long session that fits, changed"
    return "%d links refused in the page and by ./demo --open" % len(BAD_LINKS)


def full_screen(browser, site, bin_dir, shots, work):
    browser.open(site.url + "?demo=launcher")
    Session(browser).settle()
    pressed = "document.getElementById('full-screen').getAttribute('aria-pressed')"
    assert browser.evaluate(pressed) == "false", "full screen at the start"
    # The launcher's box: the page asks the browser.
    browser.mouse("mousePressed", 700, 570, button="left", buttons=1)
    browser.mouse("mouseReleased", 700, 570, button="left")
    browser.wait_for("document.fullscreenElement === document.documentElement",
                     "full screen from the launcher's box")
    browser.wait_for(pressed + " === 'true'", "the bar to show full screen")
    # The bar's button gives it back, and the launcher is told.
    browser.click_element("document.getElementById('full-screen')")
    # The change is told in an event after the state has changed.
    browser.wait_for("document.fullscreenElement === null && %s === 'false' && "
                     "Module._demo_full_screen_asked() === 0" % pressed,
                     "full screen to end, the bar and the launcher told")
    browser.click_element("document.getElementById('full-screen')")
    browser.wait_for("document.fullscreenElement !== null", "full screen from the bar")
    # The page laid out anew at the screen's size, the button where it is clicked.
    browser.wait_for(pressed + " === 'true' && (b => document.elementFromPoint("
                     "b.left + b.width / 2, b.top + b.height / 2))(document.getElementById("
                     "'full-screen').getBoundingClientRect()) === document.getElementById("
                     "'full-screen')", "the page laid out in full screen")
    browser.click_element("document.getElementById('full-screen')")
    browser.wait_for("document.fullscreenElement === null", "full screen to end again")


def boxes(browser):
    return browser.evaluate("""(() => {
      const box = e => (b => [b.left, b.top, b.right, b.bottom])(e.getBoundingClientRect());
      return {canvas: box(document.getElementById('wingraph')),
              buttons: [...document.querySelectorAll('#stage button')].filter(
                  b => b.offsetParent).map(box),
              turn: document.getElementById('turn').offsetParent !== null,
              width: innerWidth, height: innerHeight};
    })()""")


def phone(browser, site, bin_dir, shots, work):
    """390x844 at device scale 3, upright and on its side: the picture as
    wide as it can be, the bar's buttons 44 CSS px or more, none over the
    picture; the hint to turn the phone only upright."""
    os.makedirs(shots, exist_ok=True)
    said = []
    try:
        browser.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        for label, width, height in (("portrait", 390, 844), ("landscape", 844, 390)):
            browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=3, mobile=True,
                         screenOrientation={"type": label + "Primary",
                                            "angle": 0 if label == "portrait" else 90})
            browser.open(site.url + "?demo=segment_distance")
            Session(browser).settle()
            for shared in (False, True):
                if shared:  # the link shown as well
                    browser.click_element("document.getElementById('share')")
                    browser.wait_for("!document.getElementById('shared').hidden", "the link")
                    browser.evaluate("new Promise(r => requestAnimationFrame(() => "
                                     "requestAnimationFrame(r)))")
                b = boxes(browser)
                left, top, right, bottom = b["canvas"]
                assert left >= 0 and top >= 0 and right <= width and bottom <= height, b
                if label == "portrait":
                    assert right - left == width, b
                    assert b["turn"], "no hint to turn the phone"
                else:
                    assert not b["turn"], "the hint shows on its side"
                    assert bottom - top >= height * 0.8, b
                for button in b["buttons"]:
                    assert button[3] - button[1] >= 44 and button[2] - button[0] >= 44, button
                    assert (button[2] <= left or button[0] >= right or button[3] <= top
                            or button[1] >= bottom), "a button over the picture: %s" % button
                    assert button[2] <= width and button[3] <= height, "off screen: %s" % button
                browser.screenshot(os.path.join(shots, "phone.%s%s.png"
                                                % (label, ".shared" if shared else "")))
            said.append("%s picture %dx%d" % (label, right - left, bottom - top))
    finally:
        browser.send("Emulation.clearDeviceMetricsOverride")
        browser.send("Emulation.setTouchEmulationEnabled", enabled=False)
    return ", ".join(said)


CHECKS = [(program + " file", file_program(program)) for program in CASES] + [
    (check.__name__, check) for check in
    (file_launcher, file_gallery_link, site_from_disk, in_a_frame, offline, offline_update, broken_module,
     no_webassembly, bad_seed, unknown_name, bad_links,
     full_screen, phone, shared_launcher)] + [
    ("shared cross_product", shared("cross_product", drag([(560, 180), (450, 120)]),
                                    drag([(450, 120), (300, 300)]))),
    ("shared polygon_overlap", shared("polygon_overlap", polygons, lambda t: t.key("a")))]


if __name__ == "__main__":
    sys.exit(run_checks([c for c in CHECKS if not sys.argv[4:] or c[0] in sys.argv[4:]]))
