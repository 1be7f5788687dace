#!/usr/bin/env python3
"""Reads the output of a ctest run with --repeat until-pass:N (the file given) and prints, one a
line, every test that failed a run and then passed a later one, with the outcomes of its runs in
order ("apps_tst_X  Failed, Passed"). A test that passes only on a retry is a race to trace:
scripts/test.sh lists them in its closing table. Tests that failed every run are not listed
(ctest lists them itself)."""
import re
import sys

# "12/340 Test #12: name ....   Passed    1.23 sec", and the retry's line without the count.
RESULT = re.compile(r"^\s*(?:\d+/\d+ )?Test\s+#\d+: (\S+) \.+\s*(?:\*+)?(\S.*?)\s+[\d.]+ sec")


def retried(lines):
    runs = {}
    order = []
    for line in lines:
        result = RESULT.match(line)
        if not result:
            continue
        name, outcome = result.group(1), result.group(2).strip()
        if name not in runs:
            runs[name] = []
            order.append(name)
        runs[name].append(outcome)
    return [(name, runs[name]) for name in order
            if len(runs[name]) > 1 and runs[name][-1] == "Passed"]


def main(path):
    with open(path, errors="replace") as log:
        for name, outcomes in retried(log):
            print(f"{name}  {', '.join(outcomes)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
