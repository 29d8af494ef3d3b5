#!/usr/bin/python3
"""Writes the site's service worker with the digest of the site's other
files as its version, so that a site built anew gets a worker of its own.

usage: stamp_offline.py SITE_DIR OFFLINE_JS_SOURCE"""

import hashlib
import os
import sys


def main(site, source):
    digest = hashlib.sha256()
    for folder, _, files in sorted(os.walk(site)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if os.path.relpath(path, site) == "offline.js":
                continue
            digest.update(os.path.relpath(path, site).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    with open(source, encoding="utf-8") as f:
        worker = f.read()
    if worker.count("@SITE_VERSION@") != 1:
        sys.exit("stamp_offline.py: %s should hold @SITE_VERSION@ once" % source)
    with open(os.path.join(site, "offline.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("@SITE_VERSION@", digest.hexdigest()[:16]))


if __name__ == "__main__":
    main(*sys.argv[1:3])
