#!/usr/bin/python3
"""Every program in the web page, driven by real browser input (mouse, keys,
touch and the page's bar), its canvas compared pixel for pixel with the
headless driver's snapshot for the same input: the first picture, then the
picture after one interaction.

usage: programs_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR [PROGRAM...]"""

import json
import os
import shutil
import subprocess
import sys

from browser import run_checks

# CDP's modifier bits and the mouse buttons by our buttons value.
SHIFT, CTRL = 8, 2
BUTTON_NAMES = {1: "left", 2: "right", 4: "middle"}
KEYS = {  # key: (DOM key, DOM code, text, key code, character code the program reads)
    "a": ("a", "KeyA", "a", 65, 97),
    "b": ("b", "KeyB", "b", 66, 98),
    "A": ("A", "KeyA", "A", 65, 65),
    "space": (" ", "Space", " ", 32, 32),
    "Enter": ("Enter", "Enter", "\r", 13, 13),
    "Esc": ("Escape", "Escape", "", 27, 27),
}
BAR_KEYS = {"A key": 32, "Esc": 27}
BAR_TOUCH = {"Left": 1, "Right": 2, "Left+Right": 3, "Middle": 4}


class Session:
    """Carries out steps in the browser and writes the same input as headless
    script lines."""

    def __init__(self, browser):
        self.browser = browser
        self.script = []
        self.x, self.y, self.buttons = 0, 0, 0
        self.touch = 1

    def mouse(self, x, y, buttons):
        b = self.browser
        modifiers = (SHIFT if buttons & 8 else 0) | (CTRL if buttons & 16 else 0)
        held = self.buttons & 7
        if (x, y) != (self.x, self.y):
            b.mouse("mouseMoved", x, y, buttons=held, modifiers=modifiers)
            self.script.append("mouse %d %d %d" % (x, y, held | (buttons & 24)))
        for bit in (1, 2, 4):
            if (buttons ^ held) & bit:
                held ^= bit
                kind = "mousePressed" if held & bit else "mouseReleased"
                b.mouse(kind, x, y, button=BUTTON_NAMES[bit], buttons=held, modifiers=modifiers)
                self.script.append("mouse %d %d %d" % (x, y, held | (buttons & 24)))
        self.x, self.y, self.buttons = x, y, buttons
        self.settle()

    def key(self, name):
        key, code, text, key_code, character = KEYS[name]
        self.browser.key(key, code, text, key_code)
        self.script.append("key %d" % character)
        self.settle()

    def touch_drag(self, points):
        b = self.browser
        for i, (x, y) in enumerate(points):
            b.touch("touchStart" if i == 0 else "touchMove", x, y)
            self.script.append("mouse %d %d %d" % (x, y, self.touch))
            self.settle()
        b.touch("touchEnd")
        self.script.append("mouse %d %d 0" % points[-1])
        self.x, self.y, self.buttons = points[-1][0], points[-1][1], 0
        self.settle()

    def bar(self, label):
        self.browser.click_element("[...document.querySelectorAll('#bar button')]"
                                   ".find(b => b.textContent === %s)" % json.dumps(label))
        if label in BAR_KEYS:
            self.script.append("key %d" % BAR_KEYS[label])
        if label in BAR_TOUCH:
            self.touch = BAR_TOUCH[label]
        self.settle()

    def snap(self, name):
        """The headless snapshot of what the canvas shows now."""
        if self.browser.evaluate("document.body.dataset.state") == "ended":
            # Ended by the last input: the snapshot taken as it closes.
            while self.script[-1].startswith("wait"):
                self.script.pop()
            self.script.insert(-1, "snap " + name)
        else:
            self.script.append("snap " + name)

    def settle(self):
        self.browser.settle()
        self.script.append("wait 4")


def drag(points, buttons=1):
    """A press at the first point, moves to the others, the release."""
    def steps(s):
        s.mouse(*points[0], buttons)
        for p in points[1:]:
            s.mouse(*p, buttons)
        s.mouse(*points[-1], 0)
    return steps


def click(x, y, buttons=1):
    def steps(s):
        s.mouse(x, y, buttons)
        s.mouse(x, y, 0)
    return steps


def keys(*names):
    return lambda s: [s.key(n) for n in names]


def bar(*labels):
    return lambda s: [s.bar(n) for n in labels]


def touch(labels, points):
    def steps(s):
        for label in labels:
            s.bar(label)
        s.touch_drag(points)
    return steps


def polygons(s):
    """Two triangles clicked in, each ended by a right click and a key."""
    for triangle in ([(200, 150), (500, 180), (300, 450)], [(250, 250), (600, 300), (450, 500)]):
        for p in triangle:
            click(*p)(s)
        click(300, 300, 2)(s)
        s.key("a")


# program: (seed, the interaction, its kind). Frame loops and pictures are
# compared after the input has been taken; an animation runs on until a key
# ends it and is compared frame for frame with the headless run of as many
# frames.
CASES = {
    "cross_product": (1, drag([(560, 180), (450, 120), (430, 140)]), "mouse: left drag of P1"),
    "vector_angle": (1, drag([(500, 300), (520, 290), (560, 220)]), "mouse: grab and drag a tip"),
    "perpendicular": (7, keys("a"), "key a ends it"),
    "circumcircle": (3, keys("A", "Enter"), "keys: Shift+A, Enter"),
    "normal_line": (1, None, "any key ends the animation"),
    "line_circle": (1, None, "any key ends the animation"),
    "segment_crossing": (1, drag([(300, 400), (320, 430)], 2), "mouse: right drag of D"),
    "intersections": (5, bar("A key"), "the bar's key"),
    "segment_distance": (1, touch(["Left+Right"], [(200, 450), (260, 480)]),
                         "touch with the bar's Left+Right"),
    "point_in_polygon": (11, keys("space"), "key space"),
    "polygon_overlap": (1, polygons, "clicks, right clicks and keys"),
}


# Programs whose interaction ends them, leaving the first picture.
ENDED_BY_INTERACTION = {"perpendicular"}


def same_file(a, b):
    return open(a, "rb").read() == open(b, "rb").read()


def headless_snaps(bin_dir, program, seed, script, work):
    """Runs the program headless with the script; Esc keys after it end
    whatever still waits."""
    path = os.path.join(work, program + ".txt")
    with open(path, "w") as out:
        out.write("\n".join(script) + "\n" + "key 27\n" * 4)
    env = dict(os.environ, WINGRAPH_DRIVER="headless", WINGRAPH_SCRIPT=path,
               WINGRAPH_SEED=str(seed))
    run = subprocess.run([os.path.join(bin_dir, program)], env=env, cwd=work,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise AssertionError("headless %s ended with %d: %s" % (program, run.returncode,
                                                                run.stderr.strip()))


def compare(browser, png, shots, program, label):
    result = browser.differences(png, label)
    if result["count"]:
        os.makedirs(shots, exist_ok=True)
        browser.save_canvas(os.path.join(shots, "%s.%s.png" % (program, label)), label)
        shutil.copy(png, os.path.join(shots, "%s.%s.headless.png" % (program, label)))
        raise AssertionError("%s: %d pixels differ from the headless snapshot, first %s"
                             % (label, result["count"], result["first"]))


def check_program(browser, site, bin_dir, shots, work, program, interact=True):
    """The program's title; raises AssertionError when a picture differs.
    Without interact, only its first picture (an animation's: the last,
    after a key ends it) is compared."""
    seed, interaction, _ = CASES[program]
    browser.open(site.url + "?demo=%s&seed=%d" % (program, seed))
    s = Session(browser)
    if interaction is None:
        browser.wait_for("Module.wingraph.status().flips >= 3", "a few frames")
        browser.key(*KEYS["space"][:4])
        browser.wait_for("document.body.dataset.state === 'ended'", "the end")
        # The key ended the frame that had flipped last; the canvas keeps the
        # picture shown then.
        s.script = ["wait %d" % (browser.status()["flips"] - 1), "key 32", "snap last.png"]
        browser.keep_canvas("last")
    else:
        s.settle()
        s.snap("first.png")
        browser.keep_canvas("first")
        if interact:
            interaction(s)
            s.snap("after.png")
            browser.keep_canvas("after")
    title = browser.evaluate("document.getElementById('caption').textContent")
    headless_snaps(bin_dir, program, seed, s.script, work)
    labels = ("last",) if interaction is None else ("first", "after") if interact else ("first",)
    if "after" in labels and program not in ENDED_BY_INTERACTION and same_file(
            os.path.join(work, "first.png"), os.path.join(work, "after.png")):
        raise AssertionError("the interaction changed nothing in the headless run")
    for label in labels:
        compare(browser, os.path.join(work, label + ".png"), shots, program, label)
    return title


def check_case(program):
    def check(browser, site, bin_dir, shots, work):
        title = check_program(browser, site, bin_dir, shots, work, program)
        return "%-45s %s" % (title, CASES[program][2])
    return check


if __name__ == "__main__":
    sys.exit(run_checks([(program, check_case(program)) for program in sys.argv[4:] or CASES]))
