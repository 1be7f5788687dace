#!/usr/bin/python3
"""Checks that what a server, camera or file sends is read through the bounded readers.

    check_outside_reads.py [<source root>]

Two rules, each offence printed as "file:line: message"; the exit status is 1 when there is any:
- Texts: in the folders of the apps listed in TEXT_FOLDERS, a JSON string is never read whole
  with jsoncpp's asString(), which copies a 30 MB text as it is (and every copy made of it after).
  Read a member with JsonIn (its first 64 KB), an element or a reply that is one string with
  JsonText or VTRYJson::Utf8Prefix, and a member that must be whole (a picture, a key) with
  JsonInWhole and a bound of its own.
- Pictures: nowhere in the client is a picture decoded with the toolkit's own readers
  (loadFromData, QImage::fromData, QPixmap::fromData, QImageReader), which allocate whatever
  size a header declares (and, for a GIF, its whole screen): core/BoundedImage decodes it only
  when that size is bounded. The files in PICTURE_EXCEPTIONS read only the client's own files or
  read a picture after BoundedImage::Check has passed it; each says so there.
A line that ends with the comment "// outside-read: <why>" is let through.
"""
import os
import re
import sys

TEXT_FOLDERS = [
    'apps/appcenter', 'apps/door', 'apps/dualauth', 'apps/emap', 'apps/help', 'apps/homemode',
    'apps/iomodule', 'apps/ipspeaker', 'apps/lumenbox', 'apps/transactions', 'apps/user',
    'apps/videoanalytics',
]
CLIENT_FOLDERS = [
    'core', 'store', 'storeutil', 'webapi', 'widget', 'desktop', 'login', 'player', 'apps', 'shell',
]
PICTURE_EXCEPTIONS = {
    'core/BoundedImage.cpp': 'the bounded reader itself',
    'core/ImageFileRead.cpp': 'the client\'s own image files (skin, resources)',
    'shell/Display.cpp': 'the format plug-ins warmed up on an empty buffer',
    'apps/alert/AlertPanel.cpp': 'a scaled read after BoundedImage::Check',
    'apps/gallery': 'the developer galleries\' own pictures',
}
TEXT_RE = re.compile(r'(\.|->)asString\(\)')
PICTURE_RE = re.compile(r'\bloadFromData\s*\(|\bQImage::fromData\s*\(|\bQPixmap::fromData\s*\(|\bQImageReader\b')
ALLOW_RE = re.compile(r'//\s*outside-read:\s*\S')
SOURCE_SUFFIXES = ('.h', '.cpp')


def sources(root, folder):
    base = os.path.join(root, folder)
    for directory, _, files in os.walk(base):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, '/'), path


def code_of(line):
    """The line without its // comment (strings are not looked into: good enough here)."""
    at = line.find('//')
    return line if at < 0 else line[:at]


def excepted(relative):
    return any(relative == key or relative.startswith(key + '/') for key in PICTURE_EXCEPTIONS)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    offences = []
    for folder in TEXT_FOLDERS:
        for relative, path in sources(root, folder):
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    if TEXT_RE.search(code_of(line)) and not ALLOW_RE.search(line):
                        offences.append('%s:%d: a server text read whole with asString(): use JsonIn, '
                                        'JsonText or VTRYJson::Utf8Prefix (JsonInWhole with a bound for '
                                        'what must be whole)' % (relative, number))
    for folder in CLIENT_FOLDERS:
        for relative, path in sources(root, folder):
            if excepted(relative):
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    if PICTURE_RE.search(code_of(line)) and not ALLOW_RE.search(line):
                        offences.append('%s:%d: a picture decoded without a bound on what it allocates: '
                                        'use BoundedImage' % (relative, number))
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == '__main__':
    sys.exit(main())
