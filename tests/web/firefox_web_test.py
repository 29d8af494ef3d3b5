#!/usr/bin/python3
"""Every program in the web page in headless Firefox (WebDriver BiDi): its
first picture (an animation's last, after a key ends it) compared pixel for
pixel with the headless driver's snapshot, as programs_web_test.py does in
Chromium.

usage: firefox_web_test.py SITE_DIR HEADLESS_BIN_DIR SHOTS_DIR [PROGRAM...]"""

import sys

from browser import run_checks
from firefox import Firefox
from programs_web_test import CASES, check_program


def check_first_picture(program):
    def check(browser, site, bin_dir, shots, work):
        return check_program(browser, site, bin_dir, shots, work, program, interact=False)
    return check


if __name__ == "__main__":
    sys.exit(run_checks([(program, check_first_picture(program))
                         for program in sys.argv[4:] or CASES], Firefox))
