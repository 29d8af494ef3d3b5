#!/usr/bin/python3
"""Makes the one-file page from the built site: index.html with its style,
its scripts, the catalogue, the gallery's pictures (data addresses), the
module's script and its WebAssembly (base64) inlined, so that it opens from
the disk with no server and no network.

usage: one_file.py SITE_DIR OUTPUT_HTML"""

import base64
import json
import os
import sys


def text(site, name):
    with open(os.path.join(site, name), encoding="utf-8") as f:
        return f.read()


def script(body, attributes=""):
    # An inlined script ends at the first "</script"; in JavaScript "<\/script"
    # means the same (in strings and patterns, where it can occur).
    return "<script%s>%s</script>" % (attributes, body.replace("</script", "<\\/script"))


def replace_once(page, old, new):
    if page.count(old) != 1:
        sys.exit("one_file.py: index.html should hold %r once" % old)
    return page.replace(old, new)


def main(site, output):
    page = text(site, "index.html")
    gallery = {}
    for name in sorted(os.listdir(os.path.join(site, "gallery"))):
        with open(os.path.join(site, "gallery", name), "rb") as f:
            gallery[name[:-len(".png")]] = ("data:image/png;base64," +
                                           base64.b64encode(f.read()).decode())
    with open(os.path.join(site, "demos.wasm"), "rb") as f:
        wasm = base64.b64encode(f.read()).decode()
    page = replace_once(page, '<link rel="stylesheet" href="page.css">',
                        "<style>\n%s</style>" % text(site, "page.css"))
    page = replace_once(page, '<script src="catalogue.js"></script>',
                        script(text(site, "catalogue.js")) + "\n" +
                        script("var DemoGallery = %s;" % json.dumps(gallery)))
    page = replace_once(page, '<script src="share.js"></script>',
                        script(text(site, "share.js")))
    page = replace_once(page, '<script src="page.js"></script>',
                        script(wasm, ' type="application/octet-stream" id="demos-wasm"') + "\n" +
                        script(text(site, "page.js")))
    page = replace_once(page, """<script src="demos.js" onerror="Module.moduleMissing('demos.js')">"""
                        "</script>", script(text(site, "demos.js")))
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main(*sys.argv[1:3])
