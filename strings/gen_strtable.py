#!/usr/bin/python3
"""Generates the string-id enumeration, the key table and the English translation source
from the string catalogue (resources/strings/catalogue.tsv).

    gen_strtable.py <catalogue.tsv> <out-dir>

Writes <out-dir>/StrTableIds.h, <out-dir>/StrTableKeys.inc and <out-dir>/enu.ts. Fails (exit 1)
when the catalogue is out of byte order, holds a key twice (letter case ignored), a malformed
key or an empty text.
"""
import os
import re
import sys
from xml.sax.saxutils import escape

KEY_RE = re.compile(r'^[A-Za-z0-9_]*_[A-Za-z0-9_]*$')


def fail(msg):
    sys.stderr.write('gen_strtable: %s\n' % msg)
    sys.exit(1)


def read_catalogue(path):
    entries = []
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            if '\t' not in line:
                fail('%s:%d: no tab between key and text' % (path, n))
            key, text = line.split('\t', 1)
            if not KEY_RE.match(key):
                fail('%s:%d: malformed key "%s"' % (path, n, key))
            if not text:
                fail('%s:%d: key "%s" has no text' % (path, n, key))
            entries.append((key, text))
    seen = {}
    for i, (key, _) in enumerate(entries):
        low = key.lower()
        if low in seen:
            fail('key "%s" repeats "%s"' % (key, seen[low]))
        seen[low] = key
        if i and entries[i - 1][0].encode() >= key.encode():
            fail('key "%s" is out of byte order' % key)
    return entries


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        fail('usage: gen_strtable.py <catalogue.tsv> <out-dir>')
    entries = read_catalogue(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)

    ids = ['#pragma once', '// Generated from resources/strings/catalogue.tsv; do not edit.', '',
           'namespace StrTable {', '',
           '// A fixed underlying type: -1 stands for "no string id" in the kit (a text of its own).',
           'enum StringID : int {']
    ids += ['    %s = %d,' % (key, i) for i, (key, _) in enumerate(entries)]
    ids += ['};', '', '// Number of string ids; ids run from 0 to kStringCount - 1.',
            'constexpr int kStringCount = %d;' % len(entries), '', '}  // namespace StrTable', '']
    write_if_changed(os.path.join(out, 'StrTableIds.h'), '\n'.join(ids))

    keys = ['// Generated from resources/strings/catalogue.tsv; do not edit.']
    keys += ['"%s",' % key for key, _ in entries]
    write_if_changed(os.path.join(out, 'StrTableKeys.inc'), '\n'.join(keys) + '\n')

    ts = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>',
          '<TS version="2.1" language="en_US">', '<context>', '    <name>global</name>']
    for key, text in entries:
        ts.append('    <message>')
        ts.append('        <source>%s</source>' % key)
        ts.append('        <translation>%s</translation>' % escape(text, {'"': '&quot;'}))
        ts.append('    </message>')
    ts += ['</context>', '</TS>', '']
    write_if_changed(os.path.join(out, 'enu.ts'), '\n'.join(ts))


if __name__ == '__main__':
    main()
