#!/usr/bin/env python3
"""Checks that no interface text sends the user to a place only macOS has.

On this desktop Finder is the file manager, macOS the desktop and the Mac the computer. The
source texts stay as written for macOS; the tables carry this desktop's words. Fails, naming
the text, on an English translation that still says Finder, macOS or Mac, and on a Swedish
source text that says so without a Swedish row in other words.

Usage: check_desktop_words.py TABLES_FOLDER
"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

MAC_PLACES = re.compile(r'\b(?:Finder|macOS|Mac|Macen|Macar|Macs)\b')


def texts(path):
    """Source text and its translated forms, for every entry of a table."""
    for message in ElementTree.parse(path).getroot().iter('message'):
        translation = message.find('translation')
        forms = []
        if translation is not None:
            numerus = translation.findall('numerusform')
            forms = [form.text or '' for form in numerus] if numerus else [translation.text or '']
        yield message.findtext('source') or '', forms


def problems(folder):
    found = []
    for source, forms in texts(os.path.join(folder, 'kestrelay_en.ts')):
        for form in forms:
            if MAC_PLACES.search(form):
                found.append('English: "{}" says "{}"'.format(form, MAC_PLACES.search(form).group(0)))
    swedish = dict(texts(os.path.join(folder, 'kestrelay_sv.ts')))
    for source, _ in texts(os.path.join(folder, 'kestrelay_en.ts')):
        if not MAC_PLACES.search(source):
            continue
        shown = swedish.get(source) or [source]
        for form in shown:
            if MAC_PLACES.search(form):
                found.append('Swedish: "{}" says "{}"; mark it KESTRELAY_DESKTOP_TEXT and write this desktop\'s '
                             'words in kestrelay_sv.ts'.format(form, MAC_PLACES.search(form).group(0)))
    return found


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    found = problems(argv[0])
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
