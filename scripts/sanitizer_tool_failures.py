#!/usr/bin/env python3
"""Reads the output of a ctest run with --output-on-failure (the file given) and prints, joined
by "|", the failed tests whose only fault is the sanitizer tool's own: LeakSanitizer's tracer
failing at the program's exit ("LeakSanitizer has encountered a fatal error") after every test
function passed, with no report of the sanitizers. It prints nothing when any failed test failed
otherwise (or when none failed), so that a caller runs again only when every failure was the
tool's."""
import re
import sys

RESULT = re.compile(r"^\s*\d+/\d+ Test\s+#\d+: (\S+) \.+\s*\*+(\S.*?)\s+[\d.]+ sec")
NEXT = re.compile(r"^\s*(Start\s+\d+: |\d+/\d+ Test\s+#|The following tests FAILED:|\d+% tests passed)")
LISTED = re.compile(r"^\s*\d+ - (\S+) \((.*)\)\s*$")
TOOL = "LeakSanitizer has encountered a fatal error"
FINDINGS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer: detected", "runtime error:",
            "WARNING: ThreadSanitizer", "FAIL!  :")


def main(path):
    blocks = {}
    failed = []
    name = None
    in_list = False
    with open(path, errors="replace") as log:
        for line in log:
            if line.startswith("The following tests FAILED:"):
                in_list, name = True, None
                continue
            if in_list:
                listed = LISTED.match(line)
                if listed:
                    failed.append(listed.group(1))
                    continue
                in_list = False
            result = RESULT.match(line)
            if result:
                name = result.group(1)
                blocks[name] = []
                continue
            if NEXT.match(line):
                name = None
                continue
            if name is not None:
                blocks[name].append(line)
    if not failed:
        return 0
    for test in failed:
        text = "".join(blocks.get(test, []))
        passed_all = re.search(r"^Totals: \d+ passed, 0 failed", text, re.M) is not None
        if TOOL not in text or not passed_all or any(finding in text for finding in FINDINGS):
            return 0
    print("|".join(sorted(set(failed))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
