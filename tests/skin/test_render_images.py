"""The image renderer's resource list (resources/images/render_images.py), over a small tree of
its own: which files resources/images.qrc lists after a run. Nothing is drawn: the drawing of
one entry is replaced by its output paths."""
import importlib.util
import os
import sys
import tempfile
import unittest
from unittest import mock

SCRIPT = os.path.join(os.environ.get('VANTORY_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..')),
                      'resources', 'images', 'render_images.py')
MANIFEST = """:/a/%x/one.png circle #000000 8x8
:/a/%x/two.png circle #000000 8x8
:/b/fixed.png circle #000000 8x8
"""
HAND_MADE = ['c/1x/hand.png', 'c/2x/hand.png']


def load_script():
    found = importlib.util.spec_from_file_location('render_images_under_test', SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def qrc(lines):
    return '\n'.join(['<RCC>', '    <qresource prefix="/">'] +
                     ['        <file alias="%s">images/%s</file>' % pair for pair in lines] +
                     ['    </qresource>', '</RCC>', ''])


class ResourceListTest(unittest.TestCase):
    def run_script(self, args, listed, files_on_disk):
        script = load_script()
        with tempfile.TemporaryDirectory() as root:
            here = os.path.join(root, 'images')
            os.makedirs(os.path.join(here, 'icons'))
            with open(os.path.join(here, 'manifest.txt'), 'w', encoding='utf-8') as f:
                f.write(MANIFEST)
            for rel in files_on_disk:
                os.makedirs(os.path.dirname(os.path.join(here, rel)), exist_ok=True)
                open(os.path.join(here, rel), 'wb').close()
            with open(os.path.join(root, 'images.qrc'), 'w', encoding='utf-8') as f:
                f.write(qrc(listed))

            def render(entry, icons):
                path = entry[0]
                return [path[2:].replace('%x/', '%dx/' % s) for s in ((1, 2) if '%x/' in path else (1,))]

            argv = ['render_images.py', '--icons', os.path.join(here, 'icons')] + args
            with mock.patch.object(script, 'HERE', here), mock.patch.object(script, 'ROOT', root), \
                    mock.patch.object(script, 'render', render), mock.patch.object(sys, 'argv', argv), \
                    mock.patch('builtins.print'):
                script.main()
            with open(os.path.join(root, 'images.qrc'), encoding='utf-8') as f:
                return f.read()

    def test_the_list_stays_whole(self):
        drawn = [('a/1x/one.png', 'a/1x/one.png'), ('a/1x/two.png', 'a/1x/two.png'), ('a/2x/one.png', 'a/2x/one.png'),
                 ('a/2x/one@2x.png', 'a/2x/one.png'), ('a/2x/two.png', 'a/2x/two.png'),
                 ('a/2x/two@2x.png', 'a/2x/two.png'), ('b/fixed.png', 'b/fixed.png')]
        hand = [('c/1x/hand.png', 'c/1x/hand.png'), ('c/2x/hand.png', 'c/2x/hand.png'),
                ('c/2x/hand@2x.png', 'c/2x/hand.png')]
        whole = qrc(sorted(drawn + hand))
        cases = [
            ('part of the manifest', ['--only', 'one'], HAND_MADE, whole),
            ('all of it', [], HAND_MADE, whole),
            # A hand-made image whose file is gone leaves the list.
            ('a listed file gone', ['--only', 'one'], [], qrc(sorted(drawn))),
        ]
        for name, args, on_disk, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.run_script(args, sorted(drawn + hand), on_disk), expected)


if __name__ == '__main__':
    unittest.main()
