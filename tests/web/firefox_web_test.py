#!/usr/bin/python3
"""Every program in the web page in headless Firefox (WebDriver BiDi): its
first picture (an animation's last, after a key ends it) compared pixel for
pixel with the headless driver's snapshot, as programs_web_test.py does in
Chromium; then the same in the one-file page opened from the disk, with the
interaction of the programs driven by keys, its gallery, and the site's own
index.html opened from the disk.

usage: firefox_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR [PROGRAM...]"""

import os
import sys

from browser import run_checks
from firefox import Firefox
from handover_web_test import Address, file_gallery, one_file
from programs_web_test import CASES, check_program

# The interactions that Firefox's key actions can give.
BY_KEYS = {program for program, case in CASES.items() if case[2].startswith("key")}


def check_first_picture(program, from_disk=False):
    def check(browser, site, bin_dir, shots, work):
        where = Address("file://" + one_file(site.folder)) if from_disk else site
        return check_program(browser, where, bin_dir, shots, work, program,
                             interact=from_disk and program in BY_KEYS)
    return check


def site_from_disk(browser, site, bin_dir, shots, work):
    """The site's own index.html opened from the disk: Firefox fetches the
    module from file://, and the gallery's links stay on that file."""
    url = "file://" + os.path.join(site.folder, "index.html")
    browser.open(url)
    links = browser.evaluate("[...document.querySelectorAll('#demonstrations a')].map(a => a.href)")
    assert links and all(link.startswith(url + "?demo=") for link in links), links
    return check_program(browser, Address(url), bin_dir, shots, work, "circumcircle")


if __name__ == "__main__":
    programs = sys.argv[4:] or CASES
    sys.exit(run_checks([(program, check_first_picture(program)) for program in programs] +
                        [(program + " file", check_first_picture(program, True))
                         for program in programs] +
                        [("gallery file", file_gallery), ("site from disk", site_from_disk)],
                        Firefox))
