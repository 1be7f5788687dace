#!/usr/bin/python3
"""Points the client's update endpoint at an address and trusts a certificate file for it, in
the client's local settings store (the Qt INI file of "Borvath"/"Vantory Client" under
$XDG_CONFIG_HOME, else ~/.config), or takes both keys out again.

    scripts/update-endpoint.py URL CERT_FILE
    scripts/update-endpoint.py --clear

Only the keys ServerUrl and CaBundle of the section [Update] are touched; the file keeps its
other lines and its mode (0600; made so when new).
"""

import os
import sys

KEYS = ("ServerUrl", "CaBundle")


def store_path():
    base = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.path.expanduser("~"), ".config")
    return os.path.join(base, "Borvath", "Vantory Client.conf")


def rewrite(values):
    path = store_path()
    lines = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as source:
            lines = source.read().splitlines()
    out = []
    section = None
    placed = False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            if section == "Update" and not placed:
                out.extend("%s=%s" % kv for kv in values.items())
                placed = True
            section = stripped[1:-1]
            out.append(line)
            continue
        if section == "Update" and stripped.split("=", 1)[0].strip() in KEYS:
            continue
        out.append(line)
    if section == "Update" and not placed:
        out.extend("%s=%s" % kv for kv in values.items())
        placed = True
    if not placed and values:
        if out and out[-1].strip():
            out.append("")
        out.append("[Update]")
        out.extend("%s=%s" % kv for kv in values.items())
    os.makedirs(os.path.dirname(path), mode=0o700, exist_ok=True)
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w", encoding="utf-8") as target:
        target.write("\n".join(out) + "\n")


def main(argv):
    if argv == ["--clear"]:
        if os.path.exists(store_path()):
            rewrite({})
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    rewrite({"ServerUrl": argv[0], "CaBundle": argv[1]})
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
