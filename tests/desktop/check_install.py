#!/usr/bin/env python3
"""Checks an installed Kestrelay the way the desktop finds it: every file under ROOT must be one
the desktop looks for (the program in the prefix's bin folder, the menu entry in applications,
the AppStream data in metainfo, the icon in the hicolor theme at the size its folder names), each
of them must be there, the menu entry must name that program and that icon, and the installed
program must start from there and tell its version. ROOT is a package unpacked with "dpkg -x";
with --install-from, the build folder is installed into a temporary ROOT ("cmake --install" with
DESTDIR) and checked there. Prints each fault and exits with 1 when there is one."""

import argparse
import configparser
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

# The sizes of the icon theme's folders that desktops, menus and software centres look in.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
PROGRAM = 'kestrelay'


def expected_files(app_id):
    """The installed files, relative to the prefix, and what each must be."""
    files = {
        'bin/' + PROGRAM: 'program',
        'share/applications/{}.desktop'.format(app_id): 'desktop entry',
        'share/metainfo/{}.metainfo.xml'.format(app_id): 'metainfo',
        'share/icons/hicolor/scalable/apps/{}.svg'.format(app_id): 'svg',
    }
    for size in ICON_SIZES:
        files['share/icons/hicolor/{0}x{0}/apps/{1}.png'.format(size, app_id)] = size
    return files


def png_size(path):
    """The width and height a PNG file declares, or None when it is no PNG."""
    with open(path, 'rb') as file:
        head = file.read(24)
    if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def read_desktop_entry(path):
    entry = configparser.ConfigParser(interpolation=None, strict=True)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(path, encoding='utf-8')
    return entry['Desktop Entry'] if entry.has_section('Desktop Entry') else {}


def installed_files(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_layout(root, prefix, app_id):
    problems = []
    expected = {os.path.join(prefix, path).lstrip('/'): kind for path, kind in expected_files(app_id).items()}
    for path in sorted(installed_files(root)):
        if path not in expected:
            problems.append('{}: not a place the desktop looks'.format(path))
    for path, kind in sorted(expected.items()):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            problems.append('{}: missing'.format(path))
        elif kind == 'program' and not os.access(full, os.X_OK):
            problems.append('{}: not executable'.format(path))
        elif isinstance(kind, int) and png_size(full) != (kind, kind):
            problems.append('{}: a PNG of {} is not {}x{}'.format(path, png_size(full), kind, kind))
    return problems


def check_entry(root, prefix, app_id):
    """The menu entry starts the installed program and shows the installed icon; the AppStream data
    names the entry."""
    problems = []
    entry_path = os.path.join(root, prefix.lstrip('/'), 'share/applications', app_id + '.desktop')
    metainfo_path = os.path.join(root, prefix.lstrip('/'), 'share/metainfo', app_id + '.metainfo.xml')
    if not os.path.isfile(entry_path) or not os.path.isfile(metainfo_path):
        return problems
    entry = read_desktop_entry(entry_path)
    command = entry.get('Exec', '').split()
    # The desktop finds a bare name on its PATH, where the prefix's bin folder is.
    if not command or command[0] not in (PROGRAM, os.path.join(prefix, 'bin', PROGRAM)):
        problems.append('desktop entry: Exec "{}" does not start {}'.format(entry.get('Exec', ''), PROGRAM))
    if entry.get('Icon') != app_id:
        problems.append('desktop entry: Icon "{}" is not the installed icon {}'.format(entry.get('Icon'), app_id))
    component = ElementTree.parse(metainfo_path).getroot()
    if component.findtext('id') != app_id:
        problems.append('metainfo: id "{}" is not {}'.format(component.findtext('id'), app_id))
    if component.findtext('launchable') != app_id + '.desktop':
        problems.append('metainfo: launchable "{}" is not the desktop entry'.format(component.findtext('launchable')))
    return problems


def check_start(root, prefix, version):
    """The installed program starts from its place, with nothing of the build or the user's own
    surroundings, and tells its version."""
    program = os.path.join(root, prefix.lstrip('/'), 'bin', PROGRAM)
    if not os.access(program, os.X_OK):
        return []
    with tempfile.TemporaryDirectory() as home:
        # Should the program ever reach for DNS, dig asks a port on loopback where nothing answers.
        with open(os.path.join(home, '.digrc'), 'w') as digrc:
            digrc.write('@127.0.0.1 -p 9\n')
        environment = {
            'PATH': '/usr/bin:/bin',
            'HOME': home,
            'XDG_CONFIG_HOME': os.path.join(home, '.config'),
            'XDG_DATA_HOME': os.path.join(home, '.local/share'),
            'XDG_RUNTIME_DIR': home,
            'QT_QPA_PLATFORM': 'offscreen',
            'LANG': 'C.UTF-8',
        }
        try:
            result = subprocess.run([program, '--version'], cwd=home, env=environment, capture_output=True,
                                    text=True, timeout=60)
        except subprocess.TimeoutExpired:
            return ['{} --version: did not exit within 60 s'.format(program)]
    wanted = 'Kestrelay {}'.format(version)
    if result.returncode != 0 or result.stdout.strip() != wanted:
        return ['{} --version: exit status {}, said "{}" (wanted "{}"){}'.format(
            program, result.returncode, result.stdout.strip(), wanted,
            ', standard error: ' + result.stderr.strip() if result.stderr.strip() else '')]
    return []


def check(root, prefix, app_id, version):
    return (check_layout(root, prefix, app_id) + check_entry(root, prefix, app_id)
            + check_start(root, prefix, version))


def install(cmake, build, prefix, root):
    """Installs the build into root as a package build would, for the prefix; None when it did."""
    result = subprocess.run([cmake, '--install', build, '--prefix', prefix],
                            env=dict(os.environ, DESTDIR=root), capture_output=True, text=True)
    if result.returncode != 0:
        return 'cmake --install failed: ' + (result.stderr.strip() or result.stdout.strip())
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--root', help='the folder the installation was made into')
    parser.add_argument('--install-from', metavar='BUILD', help='a build folder to install and check')
    parser.add_argument('--cmake', default='cmake', help='the cmake that installs the build folder')
    parser.add_argument('--prefix', default='/usr', help='the prefix the program was installed for')
    parser.add_argument('--app-id', required=True)
    parser.add_argument('--version', required=True, help='the version the program must tell')
    arguments = parser.parse_args()
    if bool(arguments.root) == bool(arguments.install_from):
        parser.error('give either --root or --install-from')
    with tempfile.TemporaryDirectory() as scratch:
        root = arguments.root or scratch
        failure = install(arguments.cmake, arguments.install_from, arguments.prefix, root) \
            if arguments.install_from else None
        problems = [failure] if failure else check(root, arguments.prefix, arguments.app_id, arguments.version)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print('{} problem(s)'.format(len(problems)), file=sys.stderr)
        return 1
    print('installed where the desktop looks for it, and it starts')
    return 0


if __name__ == '__main__':
    sys.exit(main())
