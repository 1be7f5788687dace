"""The built-in skin's generator (skin/gen_skin_builtin.py): the report it gives for files is the
one the skin's load gives for them (tst_Skin's loadReports rows), values keep their JSON types,
and a string literal gives back its text."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get('VANTORY_SOURCE_DIR', os.path.join(os.path.dirname(__file__), '..', '..'))
GENERATOR = os.path.join(SOURCE, 'skin', 'gen_skin_builtin.py')
REGISTRY = """\
GENERAL: FONT_SIZE_NORMAL g, TITLE c
A: B__C g
ZED: X i
"""


class SkinBuiltInTest(unittest.TestCase):
    def generate(self, geometry, image='{}', color='{}'):
        """The generated text and the exit code for the three files over REGISTRY."""
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for name, text in (('keys.txt', REGISTRY), ('g.json', geometry), ('c.json', color), ('i.json', image)):
                path = os.path.join(folder, name)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
                paths.append(path)
            run = subprocess.run([sys.executable, GENERATOR] + paths + [folder], capture_output=True, text=True)
            out = os.path.join(folder, 'skin', 'SkinBuiltIn.inc')
            if run.returncode != 0:
                return '', run.returncode
            with open(out, encoding='utf-8') as f:
                return f.read(), 0

    def names(self, text, which):
        line = re.search(r'kBuiltIn%s\[\] = \{(.*)\};' % which, text).group(1)
        return re.findall(r'"([^"]*)"', line)

    def test_reports(self):
        rows = [
            # geometry, image, missing, redundant, duplicated
            ('{"general": {"font_size_normal": 1, "no_such_key": 2}}', '{}',
             ['a__ALL_MEMBERS', 'general__title', 'zed__ALL_MEMBERS'], ['general__no_such_key'], []),
            ('{"General": {"font_size_normal": 1}}', '{}',
             ['a__ALL_MEMBERS', 'general__ALL_MEMBERS', 'zed__ALL_MEMBERS'], ['General__ALL_MEMBERS'], []),
            ('{"general": {}}', '{}', ['a__ALL_MEMBERS', 'general__ALL_MEMBERS', 'zed__ALL_MEMBERS'], [], []),
            ('{"general": {"font_size_normal": 1}}', '{"general": {"font_size_normal": 2, "title": "t"}}',
             ['a__ALL_MEMBERS', 'zed__ALL_MEMBERS'], [], ['general__font_size_normal']),
            ('{"a": {"b__c": 1}, "a__b": {"c": 2}}', '{}',
             ['general__ALL_MEMBERS', 'zed__ALL_MEMBERS'], ['a__b__ALL_MEMBERS'], ['a__b__c']),
            # Unknown keys of known modules come before unknown modules, each in byte order.
            ('{"zz": {"q": 1}, "b": {"q": 1}, "zed": {"y": 1, "x": 1, "W": 1}}', '{}',
             ['a__ALL_MEMBERS', 'general__ALL_MEMBERS'], ['zed__W', 'zed__y', 'b__ALL_MEMBERS', 'zz__ALL_MEMBERS'], []),
        ]
        for geometry, image, missing, redundant, duplicated in rows:
            with self.subTest(geometry=geometry, image=image):
                text, code = self.generate(geometry, image)
                self.assertEqual(code, 0)
                self.assertEqual(self.names(text, 'Missing'), missing)
                self.assertEqual(self.names(text, 'Redundant'), redundant)
                self.assertEqual(self.names(text, 'Duplicated'), duplicated)

    def test_values_keep_their_types(self):
        text, code = self.generate('{"general": {"font_size_normal": -3, "title": "12"}, "zed": {"x": 2147483648}}',
                                   '{"a": {"b__c": true}}')
        self.assertEqual(code, 0)
        self.assertIn('values[0] = QVariant(qlonglong(-3LL));', text)
        self.assertIn('values[1] = QVariant(QStringLiteral("12"));', text)
        self.assertIn('values[0] = QVariant(qulonglong(2147483648ULL));', text)
        self.assertIn('values[0] = QVariant(true);', text)

    def test_the_last_file_wins(self):
        text, code = self.generate('{"general": {"font_size_normal": 1}}', '{"general": {"font_size_normal": 2}}')
        self.assertEqual(code, 0)
        self.assertIn('values[0] = QVariant(qlonglong(2LL));', text)
        self.assertNotIn('qlonglong(1LL)', text)

    def test_string_literal_gives_back_its_text(self):
        title = 'a"b\\c?d\u00e9\U0001F600\x01' + '0f'
        text, code = self.generate('{"general": {"title": %s}}' % json.dumps(title))
        self.assertEqual(code, 0)
        body = re.search(r'values\[1\] = QVariant\(QStringLiteral\((".*")\)\);', text).group(1)
        units = []
        for chunk in re.findall(r'"((?:[^"\\]|\\.)*)"', body):
            for escape, plain in re.findall(r'\\x([0-9a-f]{4})|(.)', chunk):
                units.append(int(escape, 16) if escape else ord(plain))
        decoded = b''.join(u.to_bytes(2, 'little') for u in units).decode('utf-16-le')
        self.assertEqual(decoded, title)

    def test_refuses_what_the_embedded_files_must_not_hold(self):
        for geometry in ('[1]', '{"general": 5}', '{"general": {"title": 1.5}}', '{"general": {"title": [1]}}',
                         '{"general": {"title": null}}', '{"general": ', '{"general": {"title": "\u0000"}}\u0000'):
            with self.subTest(geometry=geometry):
                self.assertNotEqual(self.generate(geometry)[1], 0)


if __name__ == '__main__':
    unittest.main()
