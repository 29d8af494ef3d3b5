"""The site served on 127.0.0.1 and a page of it in a browser: what every
browser does (WebPage: waiting for the program, the canvas read back and
compared with the headless driver's snapshots) and headless Chromium driven
through the DevTools protocol with real input events (Input.dispatch*).
Firefox is in firefox.py."""

import base64
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

CHROMIUM = os.environ.get("CHROMIUM", "/usr/lib/chromium/chromium")
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-extensions", "--mute-audio", "--window-size=1000,800",
    "--remote-debugging-port=0",
]


class Site:
    """The built site on a free port of 127.0.0.1, quietly. isolated: served
    cross-origin isolated (COOP and COEP headers), where the page's clock
    (performance.now) is fine to microseconds instead of a tenth of a
    millisecond."""

    def __init__(self, folder, isolated=False):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def end_headers(self):
                if isolated:
                    self.send_header("Cross-Origin-Opener-Policy", "same-origin")
                    self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.folder = folder
        Quiet.extensions_map[".wasm"] = "application/wasm"
        socketserver.TCPServer.allow_reuse_address = True
        class Server(http.server.ThreadingHTTPServer):
            def handle_error(self, request, address):
                # A browser that lets a connection go (a page left mid-load) is no fault.
                if not isinstance(sys.exc_info()[1], ConnectionError):
                    super().handle_error(request, address)

        self.server = Server(("127.0.0.1", 0), Quiet)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class WebPage:
    """What the tests do in a page through a browser's own protocol, given
    evaluate(expression) (its value, promises awaited) and navigate(url):
    waiting for the program, reading the canvas and comparing it with the
    headless driver's snapshots."""

    console = []
    socket = None
    frame_offset = (0, 0)  # where the frame that the page's calls go to lies

    def close(self):
        try:
            if self.socket:
                self.socket.close()
        finally:
            self.process.kill()
            self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        """The reply to one command; the browser's messages in between go to
        take_event (console lines, exceptions)."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                error = self.error_of(message)
                if error:
                    raise RuntimeError("%s: %s" % (method, error))
                return message.get("result", {})
            self.take_event(message)

    def wait_for(self, expression, what, limit=30):
        """Polls until the expression is true; the limit only stops a hung page."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:  # a page on its way, say
                pass
            time.sleep(0.02)
        raise AssertionError("gave up waiting for %s (%s); console: %s" %
                             (what, expression, self.console[-5:]))

    def open(self, url):
        self.console = []
        self.navigate(url)
        self.wait_for("document.readyState === 'complete' && !!document.body.dataset.state",
                      "the page to start")

    # The program's state as the web driver reports it.
    def status(self):
        return self.evaluate("Module.wingraph.status()")

    def settle(self, sleeps=4):
        """Until the input is taken and the program has slept a few more times
        (a frame loop's flips, idle polls) or waits in ReadKey, or has ended."""
        start = self.status()["sleeps"]
        self.wait_for(
            "(s => document.body.dataset.state === 'ended' || s.queued === 0 && "
            "(s.state === 'waiting-key' || s.sleeps >= %d))(Module.wingraph.status())"
            % (start + sleeps), "the program to take its input")
        self.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def canvas_box(self):
        left, top, width, height = self.evaluate(
            "(b => [b.left, b.top, b.width, b.height])"
            "(document.getElementById('wingraph').getBoundingClientRect())")
        return left + self.frame_offset[0], top + self.frame_offset[1], width, height

    def point(self, x, y):
        """The CSS position of drawing-area pixel (x, y): its top left corner
        plus a third of a pixel, inside the pixel at any scale."""
        left, top, width, height = self.canvas_box()
        return left + (x + 1 / 3) * width / 800, top + (y + 1 / 3) * height / 600

    def keep_canvas(self, label):
        """Keeps the page the canvas shows now, at its own size (the canvas
        may show it scaled), for differences()."""
        self.evaluate("void ((window.kept = window.kept || {})[%s] = "
                      "new ImageData(Module.wingraph.picture(), 800, 600))" % json.dumps(label))

    def differences(self, png_path, label):
        """Pixels in which the canvas kept under label differs from the PNG:
        their count and the first one as [x, y, canvas RGB, PNG RGB]."""
        data = base64.b64encode(open(png_path, "rb").read()).decode()
        return self.evaluate("""(async () => {
          const bytes = Uint8Array.from(atob('%s'), c => c.charCodeAt(0));
          const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
              {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
          const other = new OffscreenCanvas(800, 600).getContext('2d');
          other.drawImage(bitmap, 0, 0);
          const want = other.getImageData(0, 0, 800, 600).data;
          const have = window.kept[%s].data;
          let count = 0, first = null;
          for (let i = 0; i < want.length; i += 4) {
            if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) {
              if (!first) first = [(i / 4) %% 800, Math.floor(i / 3200),
                                   Array.from(have.slice(i, i + 3)), Array.from(want.slice(i, i + 3))];
              ++count;
            }
          }
          return {count, first};
        })()""" % (data, json.dumps(label)))

    def save_canvas(self, path, label):
        url = self.evaluate("""(() => {
          const c = document.createElement('canvas');
          c.width = 800; c.height = 600;
          c.getContext('2d').putImageData(window.kept[%s], 0, 0);
          return c.toDataURL('image/png');
        })()""" % json.dumps(label))
        with open(path, "wb") as out:
            out.write(base64.b64decode(url.split(",", 1)[1]))


class Browser(WebPage):
    """Headless Chromium through the DevTools protocol."""

    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="web-test-chromium-")
        self.process = subprocess.Popen(
            [CHROMIUM, *CHROMIUM_FLAGS, *extra_flags, "--user-data-dir=" + self.profile,
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            time.sleep(0.05)
        port = open(port_file).read().split("\n")[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.contexts = {}     # frame id: its page's JavaScript context
        self.context_id = None  # the context that evaluate uses, None for the top page's
        self.send("Runtime.enable")
        self.send("Page.enable")

    @staticmethod
    def error_of(reply):
        return reply.get("error")

    def take_event(self, message):
        if message.get("method") == "Runtime.executionContextCreated":
            context = message["params"]["context"]
            if context.get("auxData", {}).get("isDefault"):
                self.contexts[context["auxData"]["frameId"]] = context["id"]
        if message.get("method") == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in message["params"]["args"]))
        if message.get("method") == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(
                message["params"]["exceptionDetails"].get("exception", {}).get(
                    "description", message["params"]["exceptionDetails"].get("text"))))

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def enter_frame(self, selector):
        """From now on, evaluate and the pointer go to the page in the frame
        (the first of the top page's, selector naming its element), until
        leave_frame."""
        self.wait_for("!!document.querySelector(%r)" % selector, "the frame")
        frame = self.send("Page.getFrameTree")["frameTree"]["childFrames"][0]["frame"]["id"]
        self.wait_for("document.readyState === 'complete'", "the top page")
        for _ in range(500):
            if frame in self.contexts:
                break
            time.sleep(0.02)
            self.evaluate("0")
        left, top = self.evaluate("(e => (b => [b.left + e.clientLeft, b.top + e.clientTop])"
                                  "(e.getBoundingClientRect()))(document.querySelector(%r))"
                                  % selector)
        self.context_id = self.contexts[frame]
        self.frame_offset = (left, top)
        return frame

    def leave_frame(self, frame):
        self.context_id = None
        self.frame_offset = (0, 0)

    def evaluate(self, expression):
        where = {} if self.context_id is None else {"contextId": self.context_id}
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True, **where)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError("%s...: %s" % (expression[:120], details.get(
                "exception", {}).get("description", details.get("text"))))
        return result["result"].get("value")

    def mouse(self, kind, x, y, button="none", buttons=0, modifiers=0):
        cx, cy = self.point(x, y)
        self.send("Input.dispatchMouseEvent", type=kind, x=cx, y=cy, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0,
                  modifiers=modifiers)

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [dict(zip(("x", "y"), self.point(x, y)), id=1)]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def key(self, key, code, text="", key_code=0, modifiers=0):
        common = dict(key=key, code=code, windowsVirtualKeyCode=key_code,
                      nativeVirtualKeyCode=key_code, modifiers=modifiers)
        self.send("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                  text=text, unmodifiedText=text, **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def click_element(self, element):
        """A left click in the middle of the element (a JavaScript expression)."""
        x, y = self.evaluate("(b => [b.left + b.width / 2, b.top + b.height / 2])"
                             "((%s).getBoundingClientRect())" % element)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      buttons=1 if kind == "mousePressed" else 0, clickCount=1)

    def screenshot(self, path):
        with open(path, "wb") as out:
            out.write(base64.b64decode(self.send("Page.captureScreenshot", format="png")["data"]))


def run_checks(checks, browser_class=None):
    """Runs each (name, check) with the site of argv[1], a browser (headless
    Chromium unless told) and a folder of its own: check(browser, site,
    bin_dir, shots, work) gives a line to print or fails with an
    AssertionError. Returns the exit status."""
    site_dir, bin_dir, shots = (os.path.abspath(a) for a in sys.argv[1:4])
    site = Site(site_dir)
    browser = (browser_class or Browser)()
    failures = []
    try:
        for name, check in checks:
            with tempfile.TemporaryDirectory() as work:
                try:
                    said = check(browser, site, bin_dir, shots, work)
                    print("ok   %-18s %s" % (name, said or ""))
                except AssertionError as error:
                    failures.append(name)
                    print("FAIL %-18s %s" % (name, error))
    finally:
        browser.close()
        site.close()
    if failures:
        print("failed: " + " ".join(failures))
        return 1
    return 0
