#!/usr/bin/env python3
"""Writes one source that checks several programs' sources at once (-fsyntax-only).

    check-batch.py <output> <source>...

Each program has its own main() and file-scope names that another may share, so the sources
cannot simply be included one after the other. Each source's head (up to its last #include, at
global scope, where the headers belong) is copied as it stands; the rest is copied into a
namespace of its own. #line directives keep every message at the source's own file and line, and
the macros a source defines are undefined after it. The batch is rewritten only when it changes,
so that the check compiles again only then.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]')
DEFINE = re.compile(r'^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)')
# Lines that may close what an include stood in: an extern "C" block, a conditional.
CLOSING = re.compile(r'^\s*(\}|#\s*endif\b.*)?\s*(//.*)?$')


def head_length(lines):
    last = -1
    for i, line in enumerate(lines):
        if INCLUDE.match(line):
            last = i
    end = last + 1
    while end < len(lines) and CLOSING.match(lines[end]):
        end += 1
    return end


def batch_text(sources):
    out = ["// Written by cmake/check-batch.py: do not edit.\n"]
    for n, path in enumerate(sources):
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines(keepends=True)
        if lines and not lines[-1].endswith("\n"):
            lines[-1] += "\n"
        head = head_length(lines)
        name = re.sub(r"[^A-Za-z0-9_]", "_", os.path.splitext(os.path.basename(path))[0])
        quoted = path.replace("\\", "\\\\").replace('"', '\\"')
        out.append(f'#line 1 "{quoted}"\n')
        out.extend(lines[:head])
        out.append(f"namespace vantory_check_{n}_{name} {{\n")
        out.append(f'#line {head + 1} "{quoted}"\n')
        out.extend(lines[head:])
        out.append("}\n")
        for macro in sorted({m.group(1) for m in map(DEFINE.match, lines) if m}):
            out.append(f"#undef {macro}\n")
    return "".join(out)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: check-batch.py <output> <source>...")
    output, sources = sys.argv[1], sys.argv[2:]
    text = batch_text(sources)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(output + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main()
