#!/usr/bin/env python3
"""The install check over small installed trees made on the spot: a complete one, which must pass,
and the same tree with one fault each, which the check must name."""

import os
import shutil
import stat
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_install  # noqa: E402

APP_ID = 'org.example.Kestrelay'
VERSION = '1.2.3'
ENTRY = '''[Desktop Entry]
Type=Application
Name=Kestrelay
Icon={icon}
Exec={exec}
'''
METAINFO = '''<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>{id}</id>
  <launchable type="desktop-id">{id}.desktop</launchable>
</component>
'''


def png(width, height):
    """A PNG of one grey colour at that size."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\x00' + b'\x80' * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def write(root, path, content, executable=False):
    full = os.path.join(root, 'usr', path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as file:
        file.write(content.encode() if isinstance(content, str) else content)
    if executable:
        os.chmod(full, os.stat(full).st_mode | stat.S_IXUSR)


def make_tree(root, icon=APP_ID, command='kestrelay', told=VERSION):
    write(root, 'bin/kestrelay', '#!/bin/sh\necho "Kestrelay {}"\n'.format(told), executable=True)
    write(root, 'share/applications/{}.desktop'.format(APP_ID), ENTRY.format(icon=icon, exec=command))
    write(root, 'share/metainfo/{}.metainfo.xml'.format(APP_ID), METAINFO.format(id=APP_ID))
    write(root, 'share/icons/hicolor/scalable/apps/{}.svg'.format(APP_ID), '<svg/>')
    for size in check_install.ICON_SIZES:
        write(root, 'share/icons/hicolor/{0}x{0}/apps/{1}.png'.format(size, APP_ID), png(size, size))


def remove(root, path):
    os.remove(os.path.join(root, 'usr', path))


# Each case: a name, what it does to the complete tree, and the text the check must report.
CASES = [
    ('stray-file', lambda root: write(root, 'share/kestrelay/kestrelay_sv.qm', 'table'),
     'usr/share/kestrelay/kestrelay_sv.qm: not a place the desktop looks'),
    ('icon-size-missing', lambda root: remove(root, 'share/icons/hicolor/48x48/apps/{}.png'.format(APP_ID)),
     'usr/share/icons/hicolor/48x48/apps/{}.png: missing'.format(APP_ID)),
    ('icon-of-another-size', lambda root: write(root, 'share/icons/hicolor/32x32/apps/{}.png'.format(APP_ID),
                                                png(16, 16)),
     'a PNG of (16, 16) is not 32x32'),
    ('icon-not-a-png', lambda root: write(root, 'share/icons/hicolor/64x64/apps/{}.png'.format(APP_ID), '<svg/>'),
     'a PNG of None is not 64x64'),
    ('entry-missing', lambda root: remove(root, 'share/applications/{}.desktop'.format(APP_ID)),
     'usr/share/applications/{}.desktop: missing'.format(APP_ID)),
    ('program-not-executable', lambda root: os.chmod(os.path.join(root, 'usr/bin/kestrelay'), 0o644),
     'usr/bin/kestrelay: not executable'),
    ('entry-names-another-icon', lambda root: make_tree(root, icon='kestrelay'),
     'Icon "kestrelay" is not the installed icon'),
    ('entry-starts-another-program', lambda root: make_tree(root, command='/opt/kestrelay/kestrelay'),
     'Exec "/opt/kestrelay/kestrelay" does not start kestrelay'),
    ('metainfo-names-another-entry', lambda root: write(root, 'share/metainfo/{}.metainfo.xml'.format(APP_ID),
                                                        METAINFO.format(id='org.example.Other')),
     'metainfo: launchable "org.example.Other.desktop" is not the desktop entry'),
    ('program-tells-another-version', lambda root: make_tree(root, told='0.9'),
     'said "Kestrelay 0.9" (wanted "Kestrelay 1.2.3")'),
]


class CheckInstallTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        make_tree(self.root)

    def tearDown(self):
        shutil.rmtree(self.root)

    def test_complete_tree_passes(self):
        self.assertEqual(check_install.check(self.root, '/usr', APP_ID, VERSION), [])

    def test_each_fault_is_named(self):
        for name, spoil, wanted in CASES:
            with self.subTest(name):
                shutil.rmtree(self.root)
                os.makedirs(self.root)
                make_tree(self.root)
                spoil(self.root)
                problems = check_install.check(self.root, '/usr', APP_ID, VERSION)
                self.assertTrue(any(wanted in problem for problem in problems), problems)

    def test_another_prefix_is_not_where_the_desktop_looks(self):
        problems = check_install.check(self.root, '/usr/local', APP_ID, VERSION)
        self.assertIn('usr/bin/kestrelay: not a place the desktop looks', problems)
        self.assertIn('usr/local/bin/kestrelay: missing', problems)


if __name__ == '__main__':
    unittest.main()
