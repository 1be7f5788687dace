#!/usr/bin/python3
"""Generates the skin enumerations and the registration table from the registry list
(resources/skin/skin_keys.txt).

    gen_skin_registry.py <skin_keys.txt> <out-dir>

Writes <out-dir>/skin/SkinIds.h and <out-dir>/skin/SkinRegistry.inc. Ids are the positions of
the lower-case names in ascending byte order. Fails on a repeated module or key name.
"""
import os
import re
import sys


def fail(msg):
    sys.stderr.write('gen_skin_registry: %s\n' % msg)
    sys.exit(1)


def read_modules(path):
    """The registry's modules by lower-case name: (name, keys in id order)."""
    modules = {}
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            m = re.match(r'^([A-Z0-9_]+): (.+)$', line)
            if not m:
                fail('line %d: malformed' % n)
            name = m.group(1)
            if name.lower() in modules:
                fail('module %s listed twice' % name)
            keys = []
            for item in m.group(2).split(','):
                km = re.match(r'^([A-Z0-9_]+) ([gci])$', item.strip())
                if not km:
                    fail('line %d: malformed key "%s"' % (n, item))
                keys.append(km.group(1))
            if len({k.lower() for k in keys}) != len(keys):
                fail('module %s lists a key twice' % name)
            modules[name.lower()] = (name, sorted(keys, key=lambda k: k.lower().encode()))
    return modules


def main():
    if len(sys.argv) != 3:
        fail('usage: gen_skin_registry.py <skin_keys.txt> <out-dir>')
    modules = read_modules(sys.argv[1])
    order = sorted(modules, key=lambda k: k.encode())
    out = os.path.join(sys.argv[2], 'skin')
    os.makedirs(out, exist_ok=True)

    h = ['#pragma once', '// Generated from resources/skin/skin_keys.txt; do not edit.', '',
         'namespace SKIN_MODULE {', 'enum Id : int {']
    h += ['    %s = %d,' % (modules[m][0], i) for i, m in enumerate(order)]
    h += ['};', 'constexpr int kCount = %d;' % len(order), '}  // namespace SKIN_MODULE', '']
    for m in order:
        name, keys = modules[m]
        h += ['namespace SKIN_%s {' % name, 'enum Id : int {']
        h += ['    %s = %d,' % (k, i) for i, k in enumerate(keys)]
        h += ['};', 'constexpr int kCount = %d;' % len(keys), '}  // namespace SKIN_%s' % name, '']
    # The lower-case names as literals: the skin's table of names is made without converting
    # or allocating a name.
    inc = ['// Generated from resources/skin/skin_keys.txt; do not edit.',
           'static void FillSkinRegistry(QString (&modules)[%d], QVector<QString> (&keys)[%d])' % (len(order), len(order)),
           '{']
    for i, m in enumerate(order):
        name, keys = modules[m]
        inc.append('    modules[%d] = QStringLiteral("%s");' % (i, m))
        inc.append('    keys[%d] = {%s};' % (i, ', '.join('QStringLiteral("%s")' % k.lower() for k in keys)))
    inc.append('}')
    write(os.path.join(out, 'SkinIds.h'), '\n'.join(h) + '\n')
    write(os.path.join(out, 'SkinRegistry.inc'), '\n'.join(inc) + '\n')


def write(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
