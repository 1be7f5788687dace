#!/usr/bin/python3
"""Checks that the source folders are strict layers.

    check_layers.py [<source root>]

The order of the layers, lowest first, is VANTORY_SOURCE_DIRS in the top-level CMakeLists.txt. A
folder's code may include and link only folders listed before it (and itself). The script reads:
- every #include in every source folder and below tests/: an include names a folder by its first
  path component, or by where it resolves (relative to the including file, the source root or
  tests/). A test below tests/<folder>/ counts as code of <folder>; it may also include the shared
  test support in tests/common/, whose headers are then checked against that folder as well. The
  .cpp files of tests/common/ form the support library and are checked at the highest layer that
  library links (tests/CMakeLists.txt);
- every CMakeLists.txt of a source folder and of tests/<folder>/: a target vantory_<other> named
  there must be of a lower folder, and no folder edits the targets of another one.
Each offence is printed as "file:line: message"; the exit status is 1 when there is any.
bench/ is not checked: benchmarks are programs that may link everything.
"""
import os
import re
import sys

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
TARGET_RE = re.compile(r'\b(?:vantory_|Vantory::)([a-z0-9]+)')
EDIT_RE = re.compile(r'\b(target_link_libraries|add_dependencies|target_include_directories|'
                     r'target_sources|set_target_properties)\s*\(\s*(vantory_[a-z0-9]+)')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inc')
SUPPORT = 'common'


def read_order(root):
    with open(os.path.join(root, 'CMakeLists.txt'), encoding='utf-8') as f:
        text = f.read()
    match = re.search(r'set\(\s*VANTORY_SOURCE_DIRS\s+([^)]*)\)', text)
    if not match:
        sys.exit('check_layers: VANTORY_SOURCE_DIRS not found in CMakeLists.txt')
    return match.group(1).split()


def strip_comment(line):
    return line.split('#', 1)[0]


class Checker:
    def __init__(self, root):
        self.root = root
        self.order = read_order(root)
        self.rank = {name: i for i, name in enumerate(self.order)}
        self.offences = []
        self.checked = set()
        self.support_rank = self.read_support_rank()

    def rel(self, path):
        return os.path.relpath(path, self.root)

    def report(self, path, line, message):
        self.offences.append('%s:%d: %s' % (self.rel(path), line, message))

    def read_support_rank(self):
        # The shared test support sits at the highest layer its library links.
        path = os.path.join(self.root, 'tests', 'CMakeLists.txt')
        best = -1
        if os.path.exists(path):
            with open(path, encoding='utf-8') as f:
                for line in f:
                    line = strip_comment(line)
                    if 'vantory_testsupport' not in line:
                        continue
                    for name in TARGET_RE.findall(line):
                        best = max(best, self.rank.get(name, -1))
        return best

    def layer_of_path(self, path):
        """(kind, name) of the folder a file lies in: ('src', folder), ('support', None),
        ('test', folder) or (None, None)."""
        parts = self.rel(path).split(os.sep)
        if parts[0] in self.rank:
            return 'src', parts[0]
        if parts[0] == 'tests' and len(parts) > 2:
            if parts[1] == SUPPORT:
                return 'support', None
            return 'test', parts[1]
        return None, None

    def resolve(self, including, name):
        """The file an include names, or None; and the folder it lands in."""
        candidates = [os.path.join(os.path.dirname(including), name), os.path.join(self.root, name),
                      os.path.join(self.root, 'tests', name)]
        for candidate in candidates:
            candidate = os.path.normpath(candidate)
            if os.path.isfile(candidate) and candidate.startswith(self.root + os.sep):
                return candidate
        return None

    def target_of(self, including, name):
        """(kind, folder, path) of what an include reaches: a source folder, the test support or
        another test folder."""
        path = self.resolve(including, name)
        if path:
            kind, folder = self.layer_of_path(path)
            return kind, folder, path
        first = name.split('/', 1)[0]
        if first in self.rank and '/' in name:
            # Generated headers (string ids, skin ids) live in the build folder.
            return 'src', first, None
        return None, None, None

    def check_file(self, path, rank, owner, via=''):
        """Checks the includes of one file against the highest layer it may reach."""
        key = (path, rank, owner)
        if key in self.checked:
            return
        self.checked.add(key)
        try:
            with open(path, encoding='utf-8', errors='replace') as f:
                lines = f.readlines()
        except OSError:
            return
        for number, line in enumerate(lines, 1):
            match = INCLUDE_RE.match(line)
            if not match:
                continue
            name = match.group(1)
            kind, folder, target = self.target_of(path, name)
            if kind == 'src':
                if self.rank[folder] > rank:
                    self.report(path, number, '%s includes "%s" of %s, which is not below it%s'
                                % (owner, name, folder, via))
            elif kind == 'support':
                if rank < self.support_rank:
                    self.report(path, number, '%s includes the shared test support "%s", which sits '
                                'at the layer %s%s' % (owner, name, self.order[self.support_rank], via))
                elif target.endswith(('.h', '.hpp')):
                    self.check_file(target, rank, owner,
                                    ' (included from %s:%d%s)' % (self.rel(path), number, via))
            elif kind == 'test':
                own = owner.split('/', 1)[-1]
                if folder != own:
                    self.report(path, number, '%s includes "%s" of the tests of %s%s'
                                % (owner, name, folder, via))

    def check_sources(self):
        for folder in self.order:
            self.walk(os.path.join(self.root, folder), self.rank[folder], folder)
        tests = os.path.join(self.root, 'tests')
        if not os.path.isdir(tests):
            return
        for entry in sorted(os.listdir(tests)):
            base = os.path.join(tests, entry)
            if not os.path.isdir(base):
                continue
            if entry == SUPPORT:
                for name in sorted(os.listdir(base)):
                    if name.endswith(SOURCE_SUFFIXES) and not name.endswith(('.h', '.hpp')):
                        self.check_file(os.path.join(base, name), self.support_rank, 'tests/' + SUPPORT)
                continue
            # Tests of a folder outside the layers (the simulator) link only the test support.
            rank = self.rank.get(entry, self.support_rank)
            self.walk(base, rank, 'tests/' + entry)

    def walk(self, base, rank, owner):
        for directory, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    self.check_file(os.path.join(directory, name), rank, owner)

    def check_cmake_file(self, path, folder, rank, owner):
        with open(path, encoding='utf-8') as f:
            lines = f.readlines()
        for number, raw in enumerate(lines, 1):
            line = strip_comment(raw)
            edit = EDIT_RE.search(line)
            if edit:
                edited = TARGET_RE.match(edit.group(2)).group(1)
                if edited in self.rank and edited != folder:
                    self.report(path, number, '%s edits the target %s of %s'
                                % (owner, edit.group(2), edited))
            if re.search(r'\bvantory_all\b', line):
                self.report(path, number, '%s links vantory_all (every layer)' % owner)
            for name in TARGET_RE.findall(line):
                if name in self.rank and self.rank[name] > rank:
                    self.report(path, number, '%s names vantory_%s of %s, which is not below it'
                                % (owner, name, name))

    def check_cmake(self):
        for folder in self.order:
            base = os.path.join(self.root, folder)
            self.walk_cmake(base, folder, self.rank[folder], folder)
            tests = os.path.join(self.root, 'tests', folder)
            self.walk_cmake(tests, folder, self.rank[folder], 'tests/' + folder)

    def walk_cmake(self, base, folder, rank, owner):
        for directory, dirs, files in os.walk(base):
            dirs.sort()
            if 'CMakeLists.txt' in files:
                self.check_cmake_file(os.path.join(directory, 'CMakeLists.txt'), folder, rank, owner)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    checker = Checker(root)
    checker.check_sources()
    checker.check_cmake()
    for offence in checker.offences:
        print(offence)
    if checker.offences:
        print('check_layers: %d dependencies against the layer order %s'
              % (len(checker.offences), ' < '.join(checker.order)), file=sys.stderr)
        return 1
    print('check_layers: every include and link goes down the layer order %s' % ' < '.join(checker.order))
    return 0


if __name__ == '__main__':
    sys.exit(main())
