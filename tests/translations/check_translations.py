#!/usr/bin/env python3
"""Checks the translation tables against the source texts.

Runs lupdate, with each table's own options, into a temporary copy of the tables, so that the
copies show what the sources hold today, and fails, naming the text and its source file, on:

- a source text without a finished English entry (every form, for a plural text); a text tagged
  with its place (QT_TRANSLATE_NOOP3) is an entry of its own beside the same text untagged;
- an entry whose source text is gone;
- a translation whose placeholders (%@, %lld, %1$@, %1 ... %99, %n) differ from its source's;
- a Spanish entry missing for a text that a lookup in a campaign's language asks for, or present
  for a text that nothing asks for in Spanish (Spanish has no interface of its own);
- a plural text without its Swedish singular and plural forms, or a key (KESTRELAY_KEY_TEXT)
  without its Swedish text.

Usage:
  check_translations.py --lupdate PATH --sources DIR --tables DIR
      --table "en=OPTIONS" --table "es=OPTIONS" --table "sv=OPTIONS"
      (--spanish-keys-program PATH | --spanish-keys-file PATH)

OPTIONS are the table's own lupdate options as the update target passes them, split at blanks.
The Spanish keys are a JSON array of source texts.
"""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

TABLE_NAME = 'kestrelay_{}.ts'
LANGUAGE_NAMES = {'en': 'English', 'es': 'Spanish', 'sv': 'Swedish'}
UPDATE_HINT = 'run "./dev translations"'

# One placeholder: "%%" (a percent sign), a printf one ("%@", "%lld", "%2$@"), Qt's count ("%n",
# "%Ln") or a numbered Qt one ("%1" ... "%99", "%L1").
PLACEHOLDER = re.compile(r'%(?:(%)|(?:(\d+)\$)?(@|lld)|L?(n)|L?(\d{1,2}))')


class Message:
    def __init__(self, source, comment, numerus, kind, forms, location):
        self.source = source
        # The tag that tells apart places of one source text (QT_TRANSLATE_NOOP3), or ''.
        self.comment = comment
        self.numerus = numerus
        # None when finished, else lupdate's "unfinished", "vanished" or "obsolete".
        self.kind = kind
        self.forms = forms
        # (file relative to the root, line) or None.
        self.location = location

    def finished(self):
        return self.kind is None and bool(self.forms) and all(form.strip() for form in self.forms)

    def gone(self):
        return self.kind in ('vanished', 'obsolete')

    def name(self):
        if self.comment:
            return '{} ({})'.format(quoted(self.source), self.comment)
        return quoted(self.source)


def read_table(path, root):
    """The messages of a table, by source text and tag, with their first location resolved."""
    base = os.path.dirname(os.path.abspath(path))
    messages = {}
    for context in ElementTree.parse(path).getroot().iter('context'):
        # Relative locations, as lupdate writes them: a location without a file name is in the
        # file of the location before it in the same message, and the first one of a message in
        # the file of the previous message's first location; lines count from the previous line
        # of the same file.
        first_file = None
        lines = {}
        for element in context.iter('message'):
            location = None
            current_file = first_file
            for index, place in enumerate(element.findall('location')):
                current_file = place.get('filename', current_file)
                if index == 0:
                    first_file = current_file
                if current_file is None:
                    continue
                line_text = place.get('line', '0')
                if line_text[:1] in '+-':
                    line = lines.get(current_file, 0) + int(line_text)
                else:
                    line = int(line_text)
                lines[current_file] = line
                if location is None:
                    resolved = os.path.normpath(os.path.join(base, current_file))
                    location = (os.path.relpath(resolved, root), line)
            translation = element.find('translation')
            numerus = element.get('numerus') == 'yes'
            if translation is None:
                kind, forms = 'unfinished', []
            else:
                kind = translation.get('type')
                if numerus:
                    forms = [form.text or '' for form in translation.findall('numerusform')]
                else:
                    forms = [translation.text or '']
            source = element.findtext('source') or ''
            comment = element.findtext('comment') or ''
            messages[(source, comment)] = Message(source, comment, numerus, kind, forms, location)
    return messages


def placeholders(text):
    """What a text asks to be filled with, in a form that ignores order."""
    printf = set()
    numbered = []
    counts = 0
    following = 0
    for match in PLACEHOLDER.finditer(text):
        escaped, position, printf_kind, count, number = match.groups()
        if escaped:
            continue
        if printf_kind:
            if position:
                index = int(position)
            else:
                following += 1
                index = following
            printf.add('%{}${}'.format(index, printf_kind))
        elif count:
            counts += 1
        else:
            numbered.append('%' + number)
    return (tuple(sorted(printf)), tuple(sorted(numbered)), counts > 0)


def describe_placeholders(text):
    found = [match.group(0) for match in PLACEHOLDER.finditer(text) if not match.group(1)]
    return ' '.join(found) if found else 'none'


def quoted(text):
    return json.dumps(text, ensure_ascii=False)


def where(location):
    return '{}:{}'.format(*location) if location else '(no source file)'


def run_lupdate(lupdate, options, sources, table):
    command = [lupdate] + options + ['-locations', 'absolute', sources, '-ts', table]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        raise RuntimeError('lupdate failed for {}:\n{}'.format(os.path.basename(table), result.stdout))


def spanish_keys(arguments):
    if arguments.spanish_keys_program:
        output = subprocess.run([arguments.spanish_keys_program], stdout=subprocess.PIPE, check=True).stdout
        return set(json.loads(output.decode('utf-8')))
    with open(arguments.spanish_keys_file, encoding='utf-8') as keys:
        return set(json.load(keys))


def check(arguments):
    root = os.path.dirname(os.path.abspath(arguments.sources))
    tables = dict(arguments.table)
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = {}
        committed = {}
        for language, options in tables.items():
            name = TABLE_NAME.format(language)
            path = os.path.join(arguments.tables, name)
            committed[language] = read_table(path, root)
            copy = os.path.join(scratch, name)
            shutil.copyfile(path, copy)
            run_lupdate(arguments.lupdate, shlex.split(options), arguments.sources, copy)
            fresh[language] = read_table(copy, root)

    # Every source text with its place, for texts that a table lacks altogether.
    places = {source: message.location for (source, _), message in fresh.get('en', {}).items()}

    for language, messages in fresh.items():
        name = TABLE_NAME.format(language)
        language_name = LANGUAGE_NAMES.get(language, language)
        for key, message in sorted(messages.items()):
            source = message.source
            if message.gone():
                earlier = committed[language].get(key)
                was = ' (was in {})'.format(earlier.location[0]) if earlier and earlier.location else ''
                problems.append('{}: {} has an entry but no source text any more{}; {}'.format(
                    name, message.name(), was, UPDATE_HINT))
                continue
            if not message.finished():
                if language == 'sv' and message.numerus:
                    what = 'has no Swedish singular and plural forms'
                elif language == 'sv':
                    what = 'has no Swedish text'
                elif message.numerus:
                    what = 'has no finished {} forms'.format(language_name)
                else:
                    what = 'has no finished {} translation'.format(language_name)
                problems.append('{}: {} {} in {}'.format(where(message.location), message.name(), what, name))
                continue
            wanted = placeholders(source)
            for form in message.forms:
                if placeholders(form) != wanted:
                    problems.append('{}: the {} of {} has placeholders {}, its source {} ({})'.format(
                        where(message.location), language_name, message.name(), describe_placeholders(form),
                        describe_placeholders(source), name))

    if 'es' in fresh:
        asked = spanish_keys(arguments)
        # A lookup in a campaign's language asks by source text alone.
        spanish = {source: message for (source, _), message in fresh['es'].items()}
        name = TABLE_NAME.format('es')
        for source in sorted(asked - set(spanish)):
            problems.append(
                '{}: {} is looked up in a campaign\'s language but has no Spanish entry: mark it '
                'KESTRELAY_MESSAGE_TEXT, {} and write its Spanish in {}'.format(
                    where(places.get(source)), quoted(source), UPDATE_HINT, name))
        for source in sorted(set(spanish) - asked):
            if spanish[source].gone():
                continue
            problems.append(
                '{}: {} has a Spanish entry in {}, but no lookup in a campaign\'s language asks for it: '
                'mark it QT_TRANSLATE_NOOP, or call the new lookup in '
                'tests/translations/CampaignLanguageKeys.cpp'.format(
                    where(spanish[source].location), quoted(source), name))
    return problems


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--sources', required=True)
    parser.add_argument('--tables', required=True)
    parser.add_argument('--table', action='append', required=True, metavar='LANGUAGE=OPTIONS',
                        type=lambda text: tuple(text.split('=', 1)) if '=' in text else (text, ''))
    keys = parser.add_mutually_exclusive_group()
    keys.add_argument('--spanish-keys-program')
    keys.add_argument('--spanish-keys-file')
    arguments = parser.parse_args(argv)
    if any(language == 'es' for language, _ in arguments.table) and not (
            arguments.spanish_keys_program or arguments.spanish_keys_file):
        parser.error('a Spanish table needs --spanish-keys-program or --spanish-keys-file')
    return arguments


def main(argv):
    problems = check(parse_arguments(argv))
    for problem in problems:
        print(problem)
    if problems:
        print('{} problem(s) in the translation tables'.format(len(problems)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
