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
# The native frame is some 30 us: runs of 1000 and 4000 frames differ by a
# tenth of a second, well above the noise of starting a process.
NATIVE_FRAMES = 1000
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
    """ms the program runs per frame while the pointer drags a point, one
    pointer move per frame as in the native run: Chromium hands a move to
    the page with the next frame and answers once it has, so each move is
    taken by a frame of its own. Also the part of it spent putting the
    picture on the canvas, and the flips that showed a new picture and the
    sleeps, per flip (both 1 when every frame drew a new picture and slept
    only at its flip)."""
    browser.open(site.url + "?demo=cross_product")
    browser.settle()
    browser.mouse("mousePressed", 560, 180, button="left", buttons=1)
    browser.settle()
    start = browser.status()
    for i in range(DRAG_FRAMES):
        browser.mouse("mouseMoved", 400 + i % 200, 100 + i % 150, buttons=1)
    end = browser.status()
    browser.mouse("mouseReleased", 400, 100, button="left")
    flips = end["flips"] - start["flips"]
    return {key: (end.get(key, 0) - start.get(key, 0)) / flips
            for key in ("busy", "presenting", "putting", "shows", "sleeps")}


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
    the same way: two runs that differ only in their number of frames. The
    headless driver shows nothing: its flip costs nothing."""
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

    frames = NATIVE_FRAMES
    samples = [(run(4 * frames) - run(frames)) / (3 * frames) for _ in range(5)]
    return 1000 * sorted(samples)[2]


def title_of(bin_dir, name):
    """A program's window title, from the launcher's catalogue."""
    catalogue = subprocess.check_output([os.path.join(bin_dir, "launcher"), "--catalogue"],
                                        text=True)
    return next(line.split("\t")[1] for line in catalogue.splitlines()
                if line.split("\t")[0] == name)


def window_drag_frame(bin_dir):
    """ms of CPU per flip of the native cross_product in its window (the
    window driver under a private Xvfb) while the pointer drags a point: the
    native frame that, like the browser's, shows its picture. A move every
    8 ms, so that every frame draws a new one. Two runs that differ only in
    the length of the drag; the CPU time of each whole run from the system,
    its flips from its trace."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-nolisten", "tcp"], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = ":" + os.read(read_end, 16).decode().split()[0]
    # The display is named before it takes clients, at times.
    for _ in range(100):
        if subprocess.run(["xdotool", "getmouselocation"], env=dict(os.environ, DISPLAY=display),
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            break
        time.sleep(0.1)
    os.close(read_end)

    def run(moves):
        with tempfile.TemporaryDirectory() as folder:
            trace = os.path.join(folder, "trace")
            env = dict(os.environ, DISPLAY=display, WINGRAPH_DRIVER="window",
                       WINGRAPH_TRACE=trace)
            program = subprocess.Popen([os.path.join(bin_dir, "cross_product")], env=env)
            window = subprocess.check_output(
                ["xdotool", "search", "--sync", "--name",
                 "^" + title_of(bin_dir, "cross_product") + "$"],
                env=env).split()[0].decode()
            drag = ["mousemove", "--window", window, "560", "180", "sleep", "0.5", "mousedown", "1"]
            for i in range(moves):
                drag += ["mousemove", "--window", window, str(400 + i % 200), str(100 + i % 150),
                         "sleep", "0.008"]
            drag += ["mouseup", "1", "sleep", "0.5", "key", "space"]
            subprocess.run(["xdotool", *drag], env=env, check=True)
            _, status, usage = os.wait4(program.pid, 0)
            program.returncode = os.waitstatus_to_exitcode(status)
            if program.returncode != 0:
                raise RuntimeError("cross_product in its window ended with %d" % program.returncode)
            flips = sum(1 for line in open(trace) if line.startswith("SetVisualPage"))
            return usage.ru_utime + usage.ru_stime, flips

    try:
        samples = []
        for _ in range(3):
            short_cpu, short_flips = run(125)
            long_cpu, long_flips = run(500)
            samples.append((long_cpu - short_cpu) / (long_flips - short_flips))
    finally:
        xvfb.kill()
        xvfb.wait()
    return 1000 * sorted(samples)[1]


def main():
    site_dir, bin_dir = (os.path.abspath(a) for a in sys.argv[1:3])
    raw, packed = site_size(site_dir)
    # Cross-origin isolated, the page's clock is fine to 5 us (else 100 us).
    site = Site(site_dir, isolated=True)
    browser = Browser()
    try:
        first = first_picture(browser, site)
        web = browser_drag_frame(browser, site)
        native_frame = native_drag_frame(bin_dir)
        window_frame = window_drag_frame(bin_dir)
        share, flips_per_second = idle_share(browser, site)
    finally:
        browser.close()
        site.close()
    print("site size: %.0f kB raw, %.0f kB gzip (goal < 1024 kB gzip)" % (raw / 1024, packed / 1024))
    print("navigation to first picture (warm cache): %.0f ms" % first)
    print("drag frame, cross_product: browser %.3f ms, native in its window %.3f ms, "
          "ratio %.2f (goal <= 2)" % (web["busy"], window_frame, web["busy"] / window_frame))
    print("  native without showing its picture (headless driver) %.3f ms, ratio %.1f"
          % (native_frame, web["busy"] / native_frame))
    print("  of the browser frame, putting the picture on the canvas %.3f ms (putImageData "
          "%.3f ms), the rest %.3f ms (%.1f x native); per flip %.2f new pictures, %.2f sleeps"
          % (web["presenting"], web["putting"], web["busy"] - web["presenting"],
             (web["busy"] - web["presenting"]) / native_frame, web["shows"], web["sleeps"]))
    print("main thread while the drag loop idles: %.1f %% (%.0f flips/s)"
          % (100 * share, flips_per_second))
    return 0


if __name__ == "__main__":
    sys.exit(main())
