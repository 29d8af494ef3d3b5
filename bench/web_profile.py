#!/usr/bin/python3
"""Where a drag frame's time goes in the browser: cross_product dragged as
web_bench.py drags it, under Chromium's sampling profiler (DevTools
Profiler domain), the self time of each function summed over the drag and
printed per frame, dearest first, with the callers of the dearest and the
time spent under the callbacks that wake the program. Build the site with the link option
--profiling-funcs to see the module's own function names.

With "idle", the drag loop is profiled with the button held and the
pointer still: the program redraws the same picture at every frame.

usage: web_profile.py SITE_DIR [FRAMES] [idle]"""

import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

SHOWN = 30


def main():
    site_dir = os.path.abspath(sys.argv[1])
    frames = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    idle = "idle" in sys.argv[3:]
    site = Site(site_dir)
    browser = Browser()
    try:
        browser.open(site.url + "?demo=cross_product")
        browser.settle()
        browser.mouse("mousePressed", 560, 180, button="left", buttons=1)
        browser.settle()
        browser.send("Profiler.enable")
        browser.send("Profiler.setSamplingInterval", interval=50)
        start = browser.status()
        browser.send("Profiler.start")
        for i in range(frames):
            # A move is answered once the frame that takes it has run.
            if idle:
                browser.evaluate("new Promise(r => requestAnimationFrame(r))")
            else:
                browser.mouse("mouseMoved", 400 + i % 200, 100 + i % 150, buttons=1)
        profile = browser.send("Profiler.stop")["profile"]
        end = browser.status()
        browser.mouse("mouseReleased", 400, 100, button="left")
    finally:
        browser.close()
        site.close()

    flips = end["flips"] - start["flips"]
    busy = (end["busy"] - start["busy"]) / flips
    nodes = {n["id"]: n for n in profile["nodes"]}
    # Self time: each sample's interval charged to its node.
    self_ms = collections.Counter()
    samples, intervals = profile["samples"], profile["timeDeltas"]
    for i, node in enumerate(samples):
        interval = intervals[i + 1] if i + 1 < len(intervals) else 0
        self_ms[node] += interval / 1000
    by_name = collections.Counter()
    for node_id, ms in self_ms.items():
        frame = nodes[node_id]["callFrame"]
        name = frame["functionName"] or "(anonymous)"
        url = frame.get("url", "").rsplit("/", 1)[-1]
        by_name["%s %s" % (name, url)] += ms
    total = sum(by_name.values())
    print("%d flips, busy %.3f ms per flip; profile %.1f ms, %d samples" %
          (flips, busy, total, len(profile["samples"])))
    for name, ms in by_name.most_common(SHOWN):
        print("%8.3f ms/frame  %5.1f %%  %s" % (ms / flips, 100 * ms / total, name))
    # The callers of the dearest functions of the module.
    parent = {c: n["id"] for n in profile["nodes"] for c in n.get("children", [])}
    callers = collections.defaultdict(collections.Counter)
    for node_id, ms in self_ms.items():
        frame = nodes[node_id]["callFrame"]
        if not frame.get("url", "").endswith(".wasm") and frame["functionName"] not in (
                "show", "putImageData"):
            continue
        chain, up = [], parent.get(node_id)
        while up is not None and len(chain) < 3:
            chain.append(nodes[up]["callFrame"]["functionName"][:40])
            up = parent.get(up)
        callers[frame["functionName"][:50]][" < ".join(chain)] += ms
    for name, _ in sorted(callers.items(), key=lambda c: -sum(c[1].values()))[:8]:
        for chain, ms in callers[name].most_common(3):
            print("%8.3f ms/frame  %s < %s" % (ms / flips, name, chain))
    # The tree under the callbacks that wake the program, inclusive times.
    inclusive = collections.Counter()

    def total(node_id):
        t = self_ms[node_id] + sum(total(c) for c in nodes[node_id].get("children", []))
        inclusive[node_id] = t
        return t
    total(profile["nodes"][0]["id"])
    tree = collections.Counter()

    def walk(node_id, path, depth):
        name = nodes[node_id]["callFrame"]["functionName"][:40] or "(anonymous)"
        path = path + (name,)
        tree[path] += inclusive[node_id]
        if depth < 14:
            for c in nodes[node_id].get("children", []):
                walk(c, path, depth + 1)
    for node_id, node in nodes.items():
        if node["callFrame"]["functionName"] == "end" and \
                nodes[parent[node_id]]["callFrame"]["functionName"] != "end":
            walk(node_id, (), 0)
    print("inclusive, under end():")
    for path, ms in sorted(tree.items()):
        if ms / flips >= 0.004:
            print("%8.3f ms/frame  %s%s" % (ms / flips, "  " * (len(path) - 1), path[-1]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
