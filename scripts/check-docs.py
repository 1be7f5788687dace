#!/usr/bin/python3
"""Checks that README.md and the documents in docs/ match the code.

    check-docs.py [--root <work tree>]

Every name the documents write in backticks must exist:
- a class, struct, enum, namespace or function (`BorvWebApiMgr`, `SendWebApi`) is defined or
  declared in the sources (the layers' folders, tests/, bench/); `Class::member` also needs the
  member named in the class's own files;
- a path (`player/BorvPlayer.h`, `scripts/test.sh`, `player/view/BorvDewarpInteractor`, naming a
  file without its extension) exists in the work tree; paths below a build folder are skipped;
- a test (`shell_tst_RunClient`), benchmark (`bench_WebApi`) or gallery (`widget-gallery`) has
  its source or its CMake target; a CMake option or variable (`VANTORY_...`) is set in CMake.
The names in the labels of the architecture picture (docs/images/architecture.dot) are checked
as classes too. The layers of docs/architecture.md (its "**`<folder>/`**" paragraphs) and the
picture's clusters are exactly VANTORY_SOURCE_DIRS, in order. Relative links lead to files. When
Graphviz is installed, docs/images/architecture.svg must be what `dot -Tsvg` makes of the .dot.
Exits 1 with one line per fault.
"""
import argparse
import os
import re
import subprocess
import sys

SOURCE_EXTENSIONS = ('.h', '.cpp')
# Folders besides the layers whose sources may be named.
EXTRA_SOURCE_DIRS = ('tests', 'bench')
# Names that are not this project's: Qt classes and the libraries' own.
FOREIGN = re.compile(r'^(Q[A-Z]\w*|Json::\w+|Qt::\w+|AV\w+|UDT\w*)(::\w+)?$')
IDENTIFIER = re.compile(r'^([A-Za-z_]\w*)(?:::(~?\w+))?(?:\(\))?$')
SKIPPED_PATH_PREFIXES = ('build/', 'build-asan/', 'build-tsan/', '/', '~', '$', '@', 'http:', 'https:')


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def source_dirs(root):
    text = read(os.path.join(root, 'CMakeLists.txt'))
    match = re.search(r'set\(VANTORY_SOURCE_DIRS\s+([^)]*)\)', text)
    if not match:
        sys.exit('check-docs: VANTORY_SOURCE_DIRS not found in CMakeLists.txt')
    return match.group(1).split()


class Sources:
    """Every source file's text, and where each class-like name is defined."""

    def __init__(self, root, layers):
        self.root = root
        self.texts = {}
        self.cmake = ''
        for top in list(layers) + list(EXTRA_SOURCE_DIRS) + ['cmake']:
            for folder, dirs, files in os.walk(os.path.join(root, top)):
                dirs[:] = [d for d in dirs if d != 'corpus']
                for name in files:
                    path = os.path.join(folder, name)
                    if name.endswith(SOURCE_EXTENSIONS):
                        self.texts[path] = read(path)
                    elif name == 'CMakeLists.txt' or name.endswith('.cmake'):
                        self.cmake += read(path) + '\n'
        self.cmake += read(os.path.join(root, 'CMakeLists.txt'))
        self.definers = {}
        definition = re.compile(r'^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct|enum(?:\s+class)?|namespace|union)\s+'
                                r'(?:\w+\s+)?(\w+)\s*(?:final\s*)?[:{;]?', re.M)
        alias = re.compile(r'^\s*(?:using\s+(\w+)\s*=|typedef\b[^;]*?\b(\w+)\s*;)', re.M)
        for path, text in self.texts.items():
            for match in definition.finditer(text):
                self.definers.setdefault(match.group(1), set()).add(path)
            for match in alias.finditer(text):
                self.definers.setdefault(match.group(1) or match.group(2), set()).add(path)
        self.all_text = '\n'.join(self.texts.values())
        # A file is named after the class (or the family of functions) it holds.
        self.basenames = {os.path.splitext(os.path.basename(p))[0] for p in self.texts}

    def has_class(self, name):
        return name in self.definers or name in self.basenames

    def has_function(self, name):
        return re.search(r'\b%s\s*\(' % re.escape(name), self.all_text) is not None

    def has_member(self, owner, member):
        files = set(self.definers.get(owner, ()))
        for path in list(files):
            base = os.path.splitext(path)[0]
            files.update(p for p in (base + '.h', base + '.cpp') if p in self.texts)
        word = re.compile(r'\b%s\b' % re.escape(member))
        return any(word.search(self.texts[p]) for p in files)


def check_identifier(sources, span):
    match = IDENTIFIER.match(span)
    if not match or FOREIGN.match(span):
        return None
    name, member = match.group(1), match.group(2)
    if member is None:
        if re.match(r'^[a-z]+_tst_\w+$', name):
            folder, test = name.split('_', 1)
            # In tests/<folder> or a family folder below it.
            top = os.path.join(sources.root, 'tests', folder) + os.sep
            found = any(p.startswith(top) and os.path.basename(p) == test + '.cpp' for p in sources.texts)
            return None if found else 'test'
        if name.startswith('bench_'):
            found = any(os.path.basename(p) == name + '.cpp' for p in sources.texts) or name in sources.cmake
            return None if found else 'benchmark'
        if name.startswith('fuzz_'):
            return None if name in sources.basenames else 'fuzz program'
        if re.match(r'^VANTORY_[A-Z0-9_]+$', name):
            found = re.search(r'\b%s\b' % name, sources.cmake + sources.all_text)
            return None if found else 'CMake option, variable or macro'
        # Only CamelCase names are taken for classes and functions (plain words, macros,
        # JSON members and file names are not).
        if not re.match(r'^[A-Z][a-z0-9]+[A-Z]\w*$|^[A-Z]{2,}[a-z]\w*$', name):
            return None
        # A fuzz program is named by what it reads (`WebApiReply` for fuzz_WebApiReply).
        if sources.has_class(name) or sources.has_function(name) or 'fuzz_' + name in sources.basenames:
            return None
        return 'class or function'
    # A CMake target of a namespace (`Vantory::ffmpeg_headers`, `PkgConfig::FFMPEG`).
    if re.search(r'(?<![\w:])%s::%s\b' % (re.escape(name), re.escape(member)), sources.cmake):
        return None
    if not sources.has_class(name):
        return 'class'
    return None if sources.has_member(name, member.lstrip('~')) else 'member of ' + name


def check_path(root, span):
    if span.startswith(SKIPPED_PATH_PREFIXES) or '<' in span or '*' in span or '{' in span:
        return None
    path = span.split('#', 1)[0].rstrip('/')
    full = os.path.join(root, path)
    if os.path.exists(full) or any(os.path.exists(full + ext) for ext in SOURCE_EXTENSIONS):
        return None
    return 'path'


def is_path(span):
    return '/' in span and ' ' not in span and not span.startswith('-') and '=' not in span


def spans(text):
    # Fenced blocks hold commands, not names.
    text = re.sub(r'^```.*?^```', '', text, flags=re.M | re.S)
    return re.findall(r'`([^`\n]+)`', text)


def check_document(root, sources, path, gallery_targets, faults):
    text = read(path)
    rel = os.path.relpath(path, root)
    for span in spans(text):
        span = span.strip()
        if re.match(r'^[a-z]+(?:-[a-z]+)*-gallery$', span):
            if span not in gallery_targets:
                faults.append('%s: `%s`: no such gallery' % (rel, span))
            continue
        kind = check_path(root, span) if is_path(span) else check_identifier(sources, span)
        if kind:
            faults.append('%s: `%s`: no such %s' % (rel, span, kind))
    for target in re.findall(r'\]\(([^)\s]+)\)', text):
        if re.match(r'^[a-z]+:', target) or target.startswith('#'):
            continue
        linked = os.path.normpath(os.path.join(os.path.dirname(path), target.split('#', 1)[0]))
        if not os.path.exists(linked):
            faults.append('%s: link to %s: no such file' % (rel, target))


def check_layers(root, layers, faults):
    architecture = os.path.join(root, 'docs', 'architecture.md')
    named = re.findall(r'^\*\*`([a-z]+)/`\*\*', read(architecture), flags=re.M)
    if named != layers:
        faults.append('docs/architecture.md: its layers %s are not VANTORY_SOURCE_DIRS %s' % (named, layers))
    clusters = re.findall(r'subgraph\s+cluster_(\w+)', read(os.path.join(root, 'docs', 'images', 'architecture.dot')))
    if clusters != layers:
        faults.append('docs/images/architecture.dot: its layer clusters %s are not VANTORY_SOURCE_DIRS %s'
                      % (clusters, layers))


def check_picture(root, sources, faults):
    dot_path = os.path.join(root, 'docs', 'images', 'architecture.dot')
    for label in re.findall(r'label\s*=\s*"((?:[^"\\]|\\.)*)"', read(dot_path)):
        for word in re.findall(r'\b[A-Z][a-z0-9]+[A-Z]\w*\b', label):
            if not (FOREIGN.match(word) or sources.has_class(word) or sources.has_function(word)):
                faults.append('docs/images/architecture.dot: %s: no such class' % word)
    try:
        made = subprocess.run(['dot', '-Tsvg', dot_path], check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        return
    svg = os.path.join(root, 'docs', 'images', 'architecture.svg')
    if not os.path.exists(svg) or read(svg) != made:
        faults.append('docs/images/architecture.svg is not made from architecture.dot: run '
                      '`dot -Tsvg docs/images/architecture.dot -o docs/images/architecture.svg`')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    root = parser.parse_args().root
    layers = source_dirs(root)
    sources = Sources(root, layers)
    gallery_targets = set(re.findall(r'(?:add_executable|vantory_gallery_program)\(\s*([a-z-]+-gallery)\b', sources.cmake))
    documents = [os.path.join(root, 'README.md')]
    docs = os.path.join(root, 'docs')
    documents += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith('.md'))
    faults = []
    for path in documents:
        check_document(root, sources, path, gallery_targets, faults)
    check_layers(root, layers, faults)
    check_picture(root, sources, faults)
    for fault in faults:
        print('check-docs: ' + fault, file=sys.stderr)
    if faults:
        return 1
    print('check-docs: %d documents match the code' % len(documents))
    return 0


if __name__ == '__main__':
    sys.exit(main())
