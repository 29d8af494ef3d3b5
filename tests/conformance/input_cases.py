#!/usr/bin/python3
"""The input cases of input_cases.txt: reading the table, and for each row the
headless driver's script for the same input, whose picture every other driver
must show. The runners (input_cases_window.sh for the window and the .exe
under wine, input_cases_web.py for the page) take their rows from here.

The key codes below are the programs' own (what ReadKey gives), written out
here rather than taken from the drivers' key table, so that a fault in that
table shows as a differing picture.

usage (for the shell runner):
  input_cases.py rows DRIVER [ROW...] one line a row and size it runs at:
                                      NAME<TAB>PROGRAM<TAB>WxH<TAB>STARTS;
                                      what it skips, on standard error
  input_cases.py xdotool NAME WxH     the row's steps as window_lib.sh calls
  input_cases.py reference NAME DRIVER WxH HEADLESS_BIN OUT
                                      the headless picture (scaled by
                                      SCALED_PICTURE when not 800x600)
"""

import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "input_cases.txt")
DRIVERS = ("window", "wine", "chromium", "firefox")
PAGE_DRIVERS = ("chromium", "firefox")
WIDTH, HEIGHT = 800, 600
# The buttons value a touch presses (the page's default).
TOUCH_BUTTONS = 1

# DOM key name: (codes for every program, codes once it asked for extended
# keys). A modifier alone gives nothing.
KEY_CODES = {
    "Shift": ((), ()), "Control": ((), ()), "Alt": ((), ()), "CapsLock": ((), ()),
    "ArrowUp": ((0,), (0, 72)), "ArrowDown": ((0,), (0, 80)),
    "ArrowLeft": ((0,), (0, 75)), "ArrowRight": ((0,), (0, 77)),
    "Home": ((0,), (0, 71)), "End": ((0,), (0, 79)),
    "Tab": ((9,), (9,)), "Shift+Tab": ((9,), (0, 15)),
    "Enter": ((13,), (13,)), "Escape": ((27,), (27,)), "F11": ((0,), (0, 133)),
}
# Keys the page leaves to the browser: the program never sees them.
BROWSER_KEYS = {"F11"}
# Programs that ask for extended keys.
EXTENDED = {"launcher"}


class Row:
    def __init__(self, name):
        self.name = name
        self.program = ""
        self.seed = 7
        self.starts = ""
        self.steps = []
        self.sizes = [(WIDTH, HEIGHT)]
        self.views = []
        self.changes = False
        self.skips = {}

    def skipped(self, driver):
        """Why the row does not run in the driver, or None."""
        return self.skips.get(driver)


def size_of(text):
    width, height = text.split("x")
    return int(width), int(height)


def read(path=TABLE):
    rows = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        word, _, rest = line.partition(" ")
        rest = rest.strip()
        if word == "row":
            rows.append(Row(rest))
            continue
        if not rows:
            raise ValueError("%s:%d: %s before the first row" % (path, number, word))
        row = rows[-1]
        if word == "program":
            row.program = rest
        elif word == "seed":
            row.seed = int(rest)
        elif word == "starts":
            row.starts = rest
        elif word == "steps":
            row.steps = [tuple(step.split()) for step in rest.split(";") if step.strip()]
        elif word == "sizes":
            row.sizes = [size_of(s) for s in rest.split()]
        elif word == "views":
            row.views = [size_of(s) for s in rest.split()]
        elif word == "changes":
            row.changes = True
        elif word == "skip":
            drivers, _, why = rest.partition(":")
            for driver in drivers.split():
                if driver not in DRIVERS:
                    raise ValueError("%s:%d: no driver %s" % (path, number, driver))
                row.skips[driver] = why.strip()
        else:
            raise ValueError("%s:%d: unknown line %r" % (path, number, word))
    for row in rows:
        for step in row.steps:
            check_step(row, step)
    return rows


STEP_ARGUMENTS = {"at": 2, "press": 1, "release": 1, "click": 2, "dblclick": 2, "touch": 2,
                  "touchmove": 2, "touchend": 0, "key": 1}


def check_step(row, step):
    if step[0] not in STEP_ARGUMENTS or len(step) - 1 != STEP_ARGUMENTS[step[0]]:
        raise ValueError("row %s: bad step %r" % (row.name, " ".join(step)))
    if step[0] == "key" and step[1] not in KEY_CODES and len(step[1]) != 1:
        raise ValueError("row %s: no key %s" % (row.name, step[1]))


def find(name):
    for row in read():
        if row.name == name:
            return row
    raise ValueError("no row %s" % name)


def inside(x, y):
    return 0 <= x < WIDTH and 0 <= y < HEIGHT


def window_reach(size):
    """The drawing-area pixel the window's pointer reaches when aimed at
    (x, y) at this size: the client pixel whose centre lies nearest the
    area pixel's (window_lib.sh's client_pixel), mapped back as the drivers
    map it. Not every pixel has a client pixel of its own below 800x600."""
    width, height = size
    if width * HEIGHT <= height * WIDTH:
        area_w, area_h = width, width * HEIGHT // WIDTH
    else:
        area_w, area_h = height * WIDTH // HEIGHT, height

    def reach(x, y):
        cx = (2 * x + 1) * area_w // 1600
        cy = (2 * y + 1) * area_h // 1200
        return math.floor((cx + 0.5) * WIDTH / area_w), math.floor((cy + 0.5) * HEIGHT / area_h)
    return reach


def exact(x, y):
    return x, y


def key_codes(name, program, driver):
    if driver in PAGE_DRIVERS and name in BROWSER_KEYS:
        return ()
    if len(name) == 1:
        return (ord(name),)
    plain, extended = KEY_CODES[name]
    return extended if program in EXTENDED else plain


def headless_script(row, driver, snap, reach=exact):
    """The script lines that give the headless driver the row's input as
    the driver delivers it: off the picture only a release counts, where the
    pointer last was on it; the snap, then Esc and keys to end the program."""
    lines = []
    last = None  # the last pixel on the picture the program was told of
    at = None    # where the pointer is now (None: off the picture)
    held = 0

    def message(buttons):
        lines.append("mouse %d %d %d" % (at[0], at[1], buttons))

    def move(x, y):
        nonlocal at, last
        at = reach(x, y) if inside(x, y) else None
        if at is not None and at != last:
            last = at
            message(held)

    def buttons(value):
        nonlocal held
        pressing = value & ~held
        held = value
        if at is not None:
            message(held)
        elif last is not None and not pressing:
            lines.append("mouse %d %d %d" % (last[0], last[1], held))

    for step in row.steps:
        kind, args = step[0], [int(a) if a.lstrip("-").isdigit() else a for a in step[1:]]
        if kind in ("at", "touchmove"):
            move(*args)
        elif kind == "press":
            buttons(held | args[0])
        elif kind == "release":
            buttons(held & ~args[0])
        elif kind in ("click", "dblclick"):
            move(*args)
            for _ in range(1 if kind == "click" else 2):
                buttons(held | 1)
                buttons(held & ~1)
        elif kind == "touch":
            move(*args)
            buttons(TOUCH_BUTTONS)
        elif kind == "touchend":
            buttons(0)
        elif kind == "key":
            lines.extend("key %d" % code for code in key_codes(args[0], row.program, driver))
        lines.append("wait 4")
    lines += ["wait 4", "snap " + snap] + ["key 27"] * 4
    return lines


def run_headless(row, driver, size, bin_dir, out, reach=exact):
    """Writes the headless picture of the row (scaled to size) as out."""
    with tempfile.TemporaryDirectory() as work:
        snap = os.path.join(work, "snap.png")
        script = os.path.join(work, "script.txt")
        lines = headless_script(row, driver, snap, reach)
        if row.starts:
            # A program the launcher started: the snap is its own, from the
            # script the launcher hands it (named after the launcher's).
            child = "%s.1.%s" % (script, row.starts)
            with open(child, "w") as out_file:
                out_file.write("wait 4\nsnap %s\nkey 27\nkey 27\n" % snap)
            # The launcher starts it after its quiet turns, and Esc ends it then.
            lines = [line for line in lines if not line.startswith("snap ")]
            lines.insert(len(lines) - 4, "wait 400")
        with open(script, "w") as out_file:
            out_file.write("\n".join(lines) + "\n")
        env = dict(os.environ, WINGRAPH_DRIVER="headless", WINGRAPH_SCRIPT=script,
                   WINGRAPH_SEED=str(row.seed))
        env.pop("WINGRAPH_TRACE", None)
        run = subprocess.run([os.path.join(bin_dir, row.program)], env=env, cwd=work,
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0 or not os.path.exists(snap):
            raise RuntimeError("headless %s for row %s: status %d, %s" % (
                row.program, row.name, run.returncode, run.stderr.strip() or "no snapshot"))
        if size == (WIDTH, HEIGHT):
            os.replace(snap, out)
        else:
            scaler = os.environ.get("SCALED_PICTURE") or os.path.join(bin_dir, "scaled_picture")
            subprocess.run([scaler, snap, str(size[0]), str(size[1]), out], check=True)


def ppm_to_png(ppm, png):
    """A binary PPM (scaled_picture's) as an RGB PNG, for the browsers."""
    data = open(ppm, "rb").read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    assert magic == b"P6" and depth == b"255" and len(pixels) == width * height * 3
    rows = b"".join(b"\0" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(png, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def caption(bin_dir, program):
    """A program's caption, from the launcher's catalogue (its last line is
    the launcher's own)."""
    listing = subprocess.run([os.path.join(bin_dir, "launcher"), "--catalogue"],
                             capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        fields = line.split("\t")
        if fields[0] == program:
            return fields[1]
    raise ValueError("no program %s in the catalogue" % program)


# X buttons by our buttons value, and xdotool's names of the DOM's keys.
X_BUTTONS = {1: 1, 2: 3, 4: 2}
X_KEYS = {"Shift": "Shift_L", "Control": "Control_L", "Alt": "Alt_L", "CapsLock": "Caps_Lock",
          "ArrowUp": "Up", "ArrowDown": "Down", "ArrowLeft": "Left", "ArrowRight": "Right",
          "Home": "Home", "End": "End", "Tab": "Tab", "Shift+Tab": "shift+Tab",
          "Enter": "Return", "Escape": "Escape", "F11": "F11"}


def xdotool_steps(row):
    """The steps as window_lib.sh's calls, one a line."""
    out = []
    for step in row.steps:
        kind, args = step[0], step[1:]
        if kind == "at":
            out.append("point_at %s %s" % args)
        elif kind == "press":
            out.append("button_down %d" % X_BUTTONS[int(args[0])])
        elif kind == "release":
            out.append("button_up %d" % X_BUTTONS[int(args[0])])
        elif kind == "click":
            out.append("point_at %s %s; xdotool click 1; sleep 0.1" % args)
        elif kind == "dblclick":
            out.append("point_at %s %s; xdotool click --repeat 2 --delay 80 1; sleep 0.1" % args)
        elif kind == "key":
            name = args[0]
            out.append("xdotool key %s; sleep 0.15" % X_KEYS.get(name, name))
        else:
            raise ValueError("row %s: %s has no window form" % (row.name, kind))
    return out


def main(argv):
    command = argv[1]
    if command == "rows":
        driver, wanted = argv[2], argv[3:]
        for row in read():
            if wanted and row.name not in wanted:
                continue
            why = row.skipped(driver)
            if why:
                print("skip %s in %s: %s" % (row.name, driver, why), file=sys.stderr)
                continue
            for size in row.sizes:
                print("%s\t%s\t%dx%d\t%s" % (row.name, row.program, size[0], size[1], row.starts))
    elif command == "xdotool":
        print("\n".join(xdotool_steps(find(argv[2]))))
    elif command == "reference":
        name, driver, size, bin_dir, out = argv[2:7]
        size = size_of(size)
        row = find(name)
        run_headless(row, driver, size, bin_dir, out,
                     window_reach(size) if driver in ("window", "wine") else exact)
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
