#!/usr/bin/python3
"""The input cases' own check, in the headless driver: the table reads, every
row's script runs to its snapshot with status 0, and a row that says its
input changes the picture does change it (the same program given only the
pointer's first place shows another picture), so that no row of the other
drivers' runners compares pictures that could not differ.

usage: input_cases_headless_test.py HEADLESS_BIN_DIR"""

import os
import sys
import tempfile

import input_cases


def main(bin_dir):
    failures = 0
    rows = input_cases.read()
    with tempfile.TemporaryDirectory() as work:
        for row in rows:
            picture = os.path.join(work, row.name + ".png")
            try:
                input_cases.run_headless(row, "headless", (800, 600), bin_dir, picture)
                if row.changes:
                    still = input_cases.Row(row.name + "-still")
                    still.program, still.seed = row.program, row.seed
                    still.steps = [s for s in row.steps[:1] if s[0] == "at"]
                    unchanged = os.path.join(work, row.name + "-still.png")
                    input_cases.run_headless(still, "headless", (800, 600), bin_dir, unchanged)
                    if open(picture, "rb").read() == open(unchanged, "rb").read():
                        raise RuntimeError("the steps leave the picture as it was")
                print("ok   %s" % row.name)
            except (RuntimeError, OSError) as error:
                failures += 1
                print("FAIL %s: %s" % (row.name, error))
        for driver in input_cases.DRIVERS:
            for row in rows:
                if row.skipped(driver):
                    print("skip %s in %s: %s" % (row.name, driver, row.skipped(driver)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1])))
