#!/usr/bin/python3
"""The input cases of tests/conformance/input_cases.txt in the web page: each
row's input given as the browser's own input events (Chromium: the DevTools
protocol, mouse and touch; Firefox: WebDriver BiDi input actions), and the
canvas compared pixel for pixel with the headless driver's picture for the
same input. The program must still be running at the end. Rows the browser
cannot give are named with the reason. At another size than 800x600 the
picture read from the screen is compared with the headless picture through
the window's scaler.

usage: input_cases_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR chromium|firefox [ROW...]"""

import base64
import json
import math
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conformance"))

import input_cases  # noqa: E402
from browser import Browser, Site  # noqa: E402
from firefox import Firefox  # noqa: E402

# CDP: the key, its code and its Windows key code, and the modifier bit it sets.
CDP_KEYS = {
    "Shift": ("Shift", "ShiftLeft", 16, 8), "Control": ("Control", "ControlLeft", 17, 2),
    "Alt": ("Alt", "AltLeft", 18, 1), "CapsLock": ("CapsLock", "CapsLock", 20, 0),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, 0), "ArrowDown": ("ArrowDown", "ArrowDown", 40, 0),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, 0),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, 0),
    "Home": ("Home", "Home", 36, 0), "End": ("End", "End", 35, 0),
    "Tab": ("Tab", "Tab", 9, 0), "Enter": ("Enter", "Enter", 13, 0),
    "Escape": ("Escape", "Escape", 27, 0), "F11": ("F11", "F11", 122, 0),
}
CDP_BUTTONS = {1: "left", 2: "right", 4: "middle"}
# WebDriver: the key values of keys without a character, the button numbers.
WEBDRIVER_KEYS = {
    "Shift": "\ue008", "Control": "\ue009", "Alt": "\ue00a", "ArrowUp": "\ue013",
    "ArrowDown": "\ue015", "ArrowLeft": "\ue012", "ArrowRight": "\ue014", "Home": "\ue011",
    "End": "\ue010", "Tab": "\ue004", "Enter": "\ue007", "Escape": "\ue00c", "F11": "\ue03b",
}
WEBDRIVER_BUTTONS = {1: 0, 2: 2, 4: 1}


class ChromiumInput:
    name = "chromium"

    def __init__(self, browser):
        self.b = browser
        self.held = 0
        self.where = (0.0, 0.0)

    def reset(self):
        self.held = 0

    def view(self, size):
        if size:
            self.b.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                        deviceScaleFactor=1, mobile=False)
        else:
            self.b.send("Emulation.clearDeviceMetricsOverride")

    def mouse(self, kind, button="none", count=1):
        self.b.send("Input.dispatchMouseEvent", type=kind, x=self.where[0], y=self.where[1],
                    button=button, buttons=self.held, clickCount=count)

    def at(self, x, y):
        self.where = self.b.point(x, y)
        self.mouse("mouseMoved", count=0)

    def press(self, button, count=1):
        self.held |= button
        self.mouse("mousePressed", CDP_BUTTONS[button], count)

    def release(self, button, count=1):
        self.held &= ~button
        self.mouse("mouseReleased", CDP_BUTTONS[button], count)

    def touch(self, kind, x=None, y=None):
        self.b.touch(kind, x, y)

    def screenshot(self, box):
        """The page's pixels in a box of CSS pixels, as PNG bytes."""
        left, top, width, height = box
        return base64.b64decode(self.b.send(
            "Page.captureScreenshot", format="png",
            clip=dict(x=left, y=top, width=width, height=height, scale=1))["data"])

    def key(self, name):
        if name == "Shift+Tab":
            key, code, vk, _ = CDP_KEYS["Shift"]
            self.b.send("Input.dispatchKeyEvent", type="rawKeyDown", key=key, code=code,
                        windowsVirtualKeyCode=vk, modifiers=8)
            self.b.key("Tab", "Tab", "", 9, modifiers=8)
            self.b.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                        windowsVirtualKeyCode=vk)
        elif name in CDP_KEYS:
            key, code, vk, modifier = CDP_KEYS[name]
            self.b.key(key, code, "\r" if name == "Enter" else "", vk, modifiers=modifier)
        else:
            self.b.key(name, "Key" + name.upper(), name, ord(name.upper()))


class FirefoxInput:
    name = "firefox"

    def __init__(self, browser):
        self.b = browser

    def view(self, size):
        self.b.send("browsingContext.setViewport", context=self.b.context,
                    viewport={"width": size[0], "height": size[1]} if size else None)

    def actions(self, source):
        self.b.send("input.performActions", context=self.b.context, actions=[source])

    def pointer(self, kind, *steps):
        self.actions({"type": "pointer", "id": kind, "parameters": {"pointerType": kind},
                      "actions": list(steps)})

    def whole(self, x, y, box=None):
        """The whole CSS pixel WebDriver moves to for drawing-area pixel (x, y):
        the first whose centre lies at or after the pixel's top left corner."""
        left, top, width, height = box or self.b.canvas_box()
        return (math.ceil(left + x * width / 800 - 0.5), math.ceil(top + y * height / 600 - 0.5))

    def move(self, x, y):
        cx, cy = self.whole(x, y)
        return {"type": "pointerMove", "x": cx, "y": cy, "origin": "viewport"}

    def at(self, x, y):
        self.pointer("mouse", self.move(x, y))

    def press(self, button, count=1):
        self.pointer("mouse", {"type": "pointerDown", "button": WEBDRIVER_BUTTONS[button]})

    def release(self, button, count=1):
        self.pointer("mouse", {"type": "pointerUp", "button": WEBDRIVER_BUTTONS[button]})

    def touch(self, kind, x=None, y=None):
        if kind == "touchStart":
            self.pointer("touch", self.move(x, y), {"type": "pointerDown", "button": 0})
        elif kind == "touchMove":
            self.pointer("touch", self.move(x, y))
        else:
            self.pointer("touch", {"type": "pointerUp", "button": 0})

    def key(self, name):
        names = ["Shift", "Tab"] if name == "Shift+Tab" else [name]
        values = [WEBDRIVER_KEYS.get(n, n) for n in names]
        self.actions({"type": "key", "id": "keyboard",
                      "actions": [{"type": "keyDown", "value": v} for v in values] +
                                 [{"type": "keyUp", "value": v} for v in reversed(values)]})

    def screenshot(self, box):
        left, top, width, height = box
        return base64.b64decode(self.b.send(
            "browsingContext.captureScreenshot", context=self.b.context,
            clip={"type": "box", "x": left, "y": top, "width": width, "height": height})["data"])

    def reset(self):
        """Nothing held from a row before."""
        self.b.send("input.releaseActions", context=self.b.context)

    def reach(self):
        """The drawing-area pixel the whole CSS pixel aimed at (x, y) falls in."""
        box = self.b.canvas_box()
        left, top, width, height = box

        def reach(x, y):
            cx, cy = self.whole(x, y, box)
            return (math.floor((cx + 0.5 - left) * 800 / round(width)),
                    math.floor((cy + 0.5 - top) * 600 / round(height)))
        return reach


def give(device, browser, row):
    """The row's steps, each taken by the program before the next (a click's
    press and release and a double click's go together)."""
    for step in row.steps:
        kind, args = step[0], step[1:]
        numbers = [int(a) for a in args if a.lstrip("-").isdigit()]
        if kind == "at":
            device.at(*numbers)
        elif kind == "press":
            device.press(numbers[0])
        elif kind == "release":
            device.release(numbers[0])
        elif kind in ("click", "dblclick"):
            device.at(*numbers)
            for count in range(1, 2 if kind == "click" else 3):
                device.press(1, count)
                device.release(1, count)
        elif kind == "touch":
            device.touch("touchStart", *numbers)
        elif kind == "touchmove":
            device.touch("touchMove", *numbers)
        elif kind == "touchend":
            device.touch("touchEnd")
        elif kind == "key":
            device.key(args[0])
        browser.settle()


def check_row(browser, device, site, bin_dir, shots, row, view):
    device.reset()
    browser.open(site.url + "?demo=%s&seed=%d" % (row.program, row.seed))
    browser.settle()
    give(device, browser, row)
    if row.starts:
        browser.wait_for("document.getElementById('caption').textContent === %s" % json.dumps(
            input_cases.caption(bin_dir, row.starts)), "the program the launcher started")
    browser.settle(8)
    if browser.evaluate("document.body.dataset.state") == "ended":
        raise AssertionError("the program ended")
    browser.keep_canvas("end")
    reach = device.reach() if hasattr(device, "reach") else input_cases.exact
    label = row.name + ("-%dx%d" % view if view else "")
    with tempfile.TemporaryDirectory() as work:
        reference = os.path.join(work, "headless.png")
        input_cases.run_headless(row, device.name, (800, 600), bin_dir, reference, reach)
        result = browser.differences(reference, "end")
        if result["count"]:
            os.makedirs(shots, exist_ok=True)
            browser.save_canvas(os.path.join(shots, label + ".png"), "end")
            shutil.copy(reference, os.path.join(shots, label + ".headless.png"))
            raise AssertionError("%d pixels differ from the headless picture, first %s"
                                 % (result["count"], result["first"]))


def differing(browser, png, other):
    """Pixels in which two PNG pictures (bytes) differ: their count, or the
    sizes when those differ."""
    return browser.evaluate("""(async () => {
      const load = async data => {
        const bytes = Uint8Array.from(atob(data), c => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
            {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        c.drawImage(bitmap, 0, 0);
        return c.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const a = await load(%s), b = await load(%s);
      if (a.width !== b.width || a.height !== b.height)
        return 'sizes ' + a.width + 'x' + a.height + ' and ' + b.width + 'x' + b.height;
      let count = 0;
      for (let i = 0; i < a.data.length; i += 4)
        if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2])
          ++count;
      return count;
    })()""" % (json.dumps(base64.b64encode(png).decode()),
               json.dumps(base64.b64encode(other).decode())))


def check_scaled(browser, device, site, bin_dir, shots, row, size):
    """The row with the page as wide as the size and tall enough, so that it
    lays the picture out at the size the window's drawing area takes (581x436
    gives 581x435): what it shows there, read from the screen, equals the
    headless picture through the window's scaler."""
    device.view((size[0], size[1] + 200))
    try:
        device.reset()
        browser.open(site.url + "?demo=%s&seed=%d" % (row.program, row.seed))
        browser.settle()
        give(device, browser, row)
        browser.settle(8)
        box = browser.canvas_box()
        shown = (round(box[2]), round(box[3]))
        wanted = (size[0], size[0] * 600 // 800)
        if shown != wanted:
            raise AssertionError("the picture is shown at %dx%d, not %dx%d" % (shown + wanted))
        screen = device.screenshot(box)
        reach = device.reach() if hasattr(device, "reach") else input_cases.exact
    finally:
        device.view((1000, 800))
    label = "%s-%dx%d" % (row.name, size[0], size[1])
    with tempfile.TemporaryDirectory() as work:
        scaled = os.path.join(work, "scaled.ppm")
        input_cases.run_headless(row, device.name, wanted, bin_dir, scaled, reach)
        input_cases.ppm_to_png(scaled, os.path.join(work, "scaled.png"))
        reference = open(os.path.join(work, "scaled.png"), "rb").read()
        result = differing(browser, screen, reference)
        if result != 0:
            os.makedirs(shots, exist_ok=True)
            open(os.path.join(shots, label + ".png"), "wb").write(screen)
            open(os.path.join(shots, label + ".scaled.png"), "wb").write(reference)
            raise AssertionError("%s pixels differ from the window's scaler" % result)


def main(argv):
    site_dir, bin_dir, shots = (os.path.abspath(a) for a in argv[1:4])
    driver = argv[4]
    wanted = argv[5:]
    site = Site(site_dir)
    browser = Firefox() if driver == "firefox" else Browser()
    device = FirefoxInput(browser) if driver == "firefox" else ChromiumInput(browser)
    failures = []
    try:
        device.view((1000, 800))
        for row in input_cases.read():
            if wanted and row.name not in wanted:
                continue
            why = row.skipped(driver)
            if why:
                print("skip %-20s %s" % (row.name, why))
                continue
            for size in row.sizes:
                if size == (800, 600):
                    continue
                what = "%s at %dx%d" % (row.name, size[0], size[1])
                try:
                    check_scaled(browser, device, site, bin_dir, shots, row, size)
                    print("ok   %s" % what)
                except (AssertionError, RuntimeError) as error:
                    failures.append(what)
                    print("FAIL %s: %s" % (what, error))
            for view in row.views or [None]:
                what = row.name + (" in %dx%d" % view if view else "")
                try:
                    if view:
                        device.view(view)
                    check_row(browser, device, site, bin_dir, shots, row, view)
                    print("ok   %s" % what)
                except (AssertionError, RuntimeError) as error:
                    failures.append(what)
                    print("FAIL %s: %s" % (what, error))
                finally:
                    if view:
                        device.view((1000, 800))
    finally:
        browser.close()
        site.close()
    if failures:
        print("failed: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
