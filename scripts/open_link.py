#!/usr/bin/python3
"""Reads a shared link of the web page (?demo=NAME&seed=N#session=...):
writes the session it holds to SCRIPT_FILE and prints the program's name
and the seed, tab-separated. A link without a session, or one whose session
is damaged, gets one line on stderr and status 2.

usage: open_link.py LINK SCRIPT_FILE"""

import base64
import binascii
import re
import sys
import urllib.parse
import zlib

# Far beyond any session a link can hold; the program refuses what is too
# long by its own measure.
CAP = 2 << 20


def refuse(why):
    sys.stderr.write("This link cannot be opened: %s.\n" % why)
    sys.exit(2)


def main(link, script_file):
    parts = urllib.parse.urlsplit(link)
    query = urllib.parse.parse_qs(parts.query)
    name = query.get("demo", [""])[0]
    seed = query.get("seed", [""])[0]
    if not name:
        refuse("it names no demonstration (?demo=)")
    if not parts.fragment.startswith("session="):
        refuse("it holds no session (#session=)")
    packed = parts.fragment[len("session="):]
    if not re.fullmatch(r"[A-Za-z0-9_-]+", packed):
        refuse("its session is damaged")
    try:
        inflate = zlib.decompressobj(-zlib.MAX_WBITS)
        script = inflate.decompress(base64.urlsafe_b64decode(packed + "=" * (-len(packed) % 4)),
                                    CAP)
        if inflate.unconsumed_tail or not inflate.eof:
            refuse("its session is damaged or too long")
        script.decode("utf-8")
    except (binascii.Error, zlib.error, UnicodeDecodeError):
        refuse("its session is damaged")
    with open(script_file, "wb") as out:
        out.write(script)
    print("%s\t%s" % (name, seed))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[-1])
    main(*sys.argv[1:])
