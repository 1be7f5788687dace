#!/usr/bin/python3
"""Generates the built-in skin: the values of the three embedded skin files as the skin's load
takes them (Skin::LoadSkin), so that the client's start fills the skin without reading JSON.

    gen_skin_builtin.py <skin_keys.txt> <geometry.json> <color.json> <image.json> <out-dir>

Writes <out-dir>/skin/SkinBuiltIn.inc: a function per module that stores the module's values,
and the load's report (missing, redundant and duplicated names) as the load would give it. The
files are merged as the load merges them (a later file's value wins), members are taken in
ascending byte order of their names, as the JSON reader keeps them, and a value keeps the type
the reader gives it: an integer up to 2^31 - 1 (or negative) is a qlonglong, a larger one a
qulonglong. Fails on what the embedded files must not hold: text that is no JSON object, a
module that is no object, a NUL byte, or a value other than a string, an integer or a boolean.
"""
import json
import os
import sys


# The registry is read as its own generator reads it; no byte code is left in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_skin_registry import read_modules, write  # noqa: E402


def fail(msg):
    sys.stderr.write('gen_skin_builtin: %s\n' % msg)
    sys.exit(1)


def read_registry(path):
    """The registry's module names and key names, lower-case, in id order."""
    modules = read_modules(path)
    return [(name, [key.lower() for key in modules[name][1]]) for name in sorted(modules, key=lambda k: k.encode())]


def byte_order(names):
    return sorted(names, key=lambda k: k.encode())


def read_document(path):
    with open(path, 'rb') as f:
        data = f.read()
    if b'\0' in data:
        fail('%s holds a NUL byte' % path)
    try:
        document = json.loads(data.decode('utf-8'), object_pairs_hook=dict)
    except ValueError as error:
        fail('%s: %s' % (path, error))
    if not isinstance(document, dict):
        fail('%s is no JSON object' % path)
    for name, module in document.items():
        if not isinstance(module, dict):
            fail('%s: module %s is no object' % (path, name))
    return document


def merge(documents):
    """The documents merged as Skin::TakeDocuments merges them, and the duplicated names."""
    seen = set()
    duplicated = set()
    merged = {}
    for document in documents:
        for module_name in byte_order(document):
            module = document[module_name]
            if not module:
                continue
            for key_name in module:
                if '__' in module_name or '__' in key_name:
                    joined = module_name + '__' + key_name
                    if joined in seen:
                        duplicated.add(joined)
                    seen.add(joined)
            if module_name not in merged:
                merged[module_name] = dict(module)
                continue
            target = merged[module_name]
            for key_name, value in module.items():
                if key_name in target:
                    duplicated.add(module_name + '__' + key_name)
                target[key_name] = value
    return merged, byte_order(duplicated)


def literal(text):
    """A QStringLiteral of text, every character outside printable ASCII as a UTF-16 unit."""
    parts = []
    for unit in range(0, len(text.encode('utf-16-le')), 2):
        code = int.from_bytes(text.encode('utf-16-le')[unit:unit + 2], 'little')
        if 0x20 <= code < 0x7f and chr(code) not in '"\\?':
            parts.append(chr(code))
        else:
            # Closed after the escape, so that a hexadecimal digit after it stays a character.
            parts.append('\\x%04x" "' % code)
    return 'QStringLiteral("%s")' % ''.join(parts)


def value_code(where, value):
    if isinstance(value, bool):
        return 'QVariant(%s)' % ('true' if value else 'false')
    if isinstance(value, int):
        if -2**63 <= value <= 2**31 - 1:
            return 'QVariant(qlonglong(%dLL))' % value if value != -2**63 else 'QVariant(qlonglong(-9223372036854775807LL - 1))'
        if value < 2**64:
            return 'QVariant(qulonglong(%dULL))' % value
        fail('%s: integer out of range' % where)
    if isinstance(value, str):
        try:
            value.encode('utf-8')
        except UnicodeEncodeError:
            fail('%s: lone surrogate' % where)
        return 'QVariant(%s)' % literal(value)
    fail('%s: a value other than a string, an integer or a boolean' % where)


def c_strings(names):
    """The names as an array initialiser, ended by a null pointer (so that no list is empty)."""
    quoted = ['"%s"' % name.replace('\\', '\\\\').replace('"', '\\"') for name in names]
    return '{%s}' % ', '.join(quoted + ['nullptr'])


def main():
    if len(sys.argv) != 6:
        fail('usage: gen_skin_builtin.py <skin_keys.txt> <geometry.json> <color.json> <image.json> <out-dir>')
    registry = read_registry(sys.argv[1])
    merged, duplicated = merge([read_document(path) for path in sys.argv[2:5]])
    missing = []
    redundant = []
    known = {name for name, _ in registry}
    lines = ['// Generated from resources/skin/skin_keys.txt and the embedded skin files; do not edit.']
    for m, (module_name, keys) in enumerate(registry):
        module = merged.get(module_name)
        lines.append('static void FillBuiltInModule%d(QVector<QVariant> &values)' % m)
        lines.append('{')
        lines.append('    values = QVector<QVariant>(%d);' % len(keys))
        if module is None:
            missing.append(module_name + '__ALL_MEMBERS')
        else:
            index = {key: k for k, key in enumerate(keys)}
            for key_name in byte_order(module):
                if key_name not in index:
                    redundant.append(module_name + '__' + key_name)
                    continue
                where = '%s.%s' % (module_name, key_name)
                lines.append('    values[%d] = %s;' % (index[key_name], value_code(where, module[key_name])))
            missing += [module_name + '__' + key for key in keys if key not in module]
        lines.append('}')
    redundant += [name + '__ALL_MEMBERS' for name in byte_order(merged) if name not in known]
    lines.append('using FillBuiltInModuleFn = void (*)(QVector<QVariant> &);')
    lines.append('static const FillBuiltInModuleFn kFillBuiltInModule[] = {%s};' %
                 ', '.join('FillBuiltInModule%d' % m for m in range(len(registry))))
    for name, names in (('Missing', missing), ('Redundant', redundant), ('Duplicated', duplicated)):
        lines.append('static const char *const kBuiltIn%s[] = %s;' % (name, c_strings(names)))
    out = os.path.join(sys.argv[5], 'skin')
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, 'SkinBuiltIn.inc'), '\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
