"""Headless Firefox driven through WebDriver BiDi (its own protocol, on a
websocket): the page opened and scripts evaluated in it, keys typed as
input actions. The canvas is read and compared as for Chromium (WebPage)."""

import json
import os
import re
import subprocess
import tempfile
import threading
import time

import websocket

from browser import WebPage

FIREFOX = os.environ.get("FIREFOX", "/usr/bin/firefox-esr")
# A fresh profile that fetches nothing and asks nothing at start.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
}


class Firefox(WebPage):
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="web-test-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--remote-debugging-port", "0",
             "--profile", self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.next_id = 0
        self.console = []
        try:
            self.socket = websocket.create_connection(self.endpoint(), timeout=60,
                                                      suppress_origin=True)
            self.send("session.new", capabilities={})
            self.send("session.subscribe", events=["log.entryAdded"])
            self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        except BaseException:
            self.close()
            raise

    def endpoint(self):
        """The websocket Firefox names on its standard error when it listens."""
        start = time.monotonic()
        for line in self.process.stderr:
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                # The rest of its talk is of no use here; it must not fill the pipe.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return found.group(1) + "/session"
            if time.monotonic() - start > 60:
                break
        raise RuntimeError("Firefox did not open its WebDriver BiDi port")

    @staticmethod
    def error_of(reply):
        if reply.get("type") == "error":
            return "%s: %s" % (reply.get("error"), reply.get("message"))
        return None

    def take_event(self, message):
        if message.get("method") == "log.entryAdded":
            self.console.append(message["params"].get("text"))

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="none")

    def evaluate(self, expression):
        """The expression's value (a promise's, awaited), carried as JSON."""
        result = self.send(
            "script.evaluate", target={"context": self.context}, awaitPromise=True,
            resultOwnership="none",
            expression="(async () => { const value = await (%s); "
                       "return value === undefined ? 'null' : JSON.stringify(value); })()"
                       % expression)
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError("%s...: %s" % (expression[:120], details.get("text")))
        return json.loads(result["result"]["value"])

    def key(self, key, code, text="", key_code=0, modifiers=0):
        """A key pressed and let go; its value is the text it types, else its
        DOM key (WebDriver's code for a key without text)."""
        value = text or {"Escape": "\ue00c", "Enter": "\ue007"}[key]
        self.send("input.performActions", context=self.context, actions=[{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}])
