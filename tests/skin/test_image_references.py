"""Every image that the client's sources and skin files name whole is in resources/images.qrc.

A style sheet, skin value or QImage whose resource is missing draws nothing: the button or icon
shows as an empty box, and nothing is logged. Two kinds of names are read from the C++ sources of
every layer (galleries, which name their own sample files, left out) and from the skin's JSON:
a resource path (":/…/%x/…" stands for both "1x" and "2x"), and a bare image file name, which the
code joins to a folder of its own and so must be the name of some listed image. Names built at run
time ("%1", "%2") are not read.
"""
import os
import re
import unittest

ROOT = os.environ.get('VANTORY_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
LAYERS = os.environ.get('VANTORY_SOURCE_DIRS',
                        'platform core strings skin webapi store storeutil widget desktop login media player '
                        'apps shell').split()
WHOLE = re.compile(r'"(:/[A-Za-z0-9_%/.@-]+\.(?:png|gif|svg|jpg))"')
BARE = re.compile(r'"([A-Za-z0-9_@]+\.(?:png|gif|svg))"')


def listed_images():
    with open(os.path.join(ROOT, 'resources', 'images.qrc'), encoding='utf-8') as f:
        return set(re.findall(r'alias="([^"]+)"', f.read()))


def source_files():
    folders = [os.path.join(ROOT, layer) for layer in LAYERS] + [os.path.join(ROOT, 'resources', 'skin')]
    for folder in folders:
        for here, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if d != 'gallery']
            for name in files:
                if name.endswith(('.cpp', '.h', '.json')):
                    yield os.path.join(here, name)


def missing(text, listed, names):
    """The image names in text that no listed image answers, each once, in order."""
    found = []
    for match in WHOLE.finditer(text):
        path = match.group(1)[2:]
        if re.search(r'%[0-9]', path):
            continue
        for scale in (('1x', '2x') if '%x' in path else ('',)):
            resource = path.replace('%x', scale)
            if resource not in listed and resource not in found:
                found.append(resource)
    for match in BARE.finditer(text):
        if match.group(1) not in names and match.group(1) not in found:
            found.append(match.group(1))
    return found


class ImageReferenceTest(unittest.TestCase):
    def test_the_reader(self):
        listed = {'ux/images/1x/a/one.png', 'ux/images/2x/a/one.png', 'b/fixed.png'}
        names = {os.path.basename(p) for p in listed}
        cases = [
            ('both scales listed', 'QString s = ":/ux/images/%x/a/one.png";', []),
            ('a fixed path listed', 'url(":/b/fixed.png")', []),
            ('a scale missing', '":/ux/images/%x/a/two.png"', ['ux/images/1x/a/two.png', 'ux/images/2x/a/two.png']),
            ('a bare name of a listed image', 'Sheet("one.png", "fixed.png")', []),
            ('a bare name of none', 'Sheet("one.png", "one_disabled.png")', ['one_disabled.png']),
            ('a name built at run time', '":/ux/images/%x/a/%1_%2.png"', []),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(missing(text, listed, names), expected)

    def test_every_named_image_is_listed(self):
        listed = listed_images()
        names = {os.path.basename(p) for p in listed}
        faults = []
        for path in source_files():
            with open(path, encoding='utf-8', errors='replace') as f:
                for image in missing(f.read(), listed, names):
                    faults.append('%s: %s' % (os.path.relpath(path, ROOT), image))
        self.assertEqual(faults, [])


if __name__ == '__main__':
    unittest.main()
