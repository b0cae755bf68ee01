#!/usr/bin/env python3
"""The translation check over small trees made on the spot: each case is one source file and the
three tables, and says what the check must report (or that it reports nothing). lupdate is the
one named by the LUPDATE environment variable."""

import contextlib
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_desktop_words  # noqa: E402
import check_translations  # noqa: E402

LUPDATE = os.environ.get('LUPDATE', 'lupdate')
EN_OPTIONS = ('-tr-function-alias QT_TRANSLATE_NOOP+=KESTRELAY_MESSAGE_TEXT,QT_TRANSLATE_NOOP+=KESTRELAY_KEY_TEXT,'
              'QT_TRANSLATE_NOOP+=KESTRELAY_DESKTOP_TEXT')
ES_OPTIONS = ('-tr-function-alias QT_TRANSLATE_NOOP=KESTRELAY_MESSAGE_TEXT,QT_TRANSLATE_N_NOOP=KESTRELAY_NO_MESSAGE_TEXT,'
              'QT_TRANSLATE_NOOP3=KESTRELAY_NO_MESSAGE_TEXT_IN_PLACE')
SV_OPTIONS = ('-tr-function-alias QT_TRANSLATE_NOOP=KESTRELAY_KEY_TEXT,QT_TRANSLATE_NOOP+=KESTRELAY_DESKTOP_TEXT,'
              'QT_TRANSLATE_NOOP3=KESTRELAY_NO_KEY_TEXT_IN_PLACE')

# The source file every case starts from: an interface text, a text with inserted values, a
# plural text, a text that also becomes part of a message and a key that is not Swedish itself.
SOURCE = '''#define KESTRELAY_MESSAGE_TEXT(context, text) text
const char *save = QT_TRANSLATE_NOOP("Kestrelay", "Spara");
const char *sent = QT_TRANSLATE_NOOP("Kestrelay", "%@ skickade %lld mejl");
const char *files = QT_TRANSLATE_N_NOOP("Kestrelay", "%n bilagor");
const char *regards = KESTRELAY_MESSAGE_TEXT("Kestrelay", "Vänliga hälsningar,\\n%1");
#define KESTRELAY_KEY_TEXT(context, key) key
const char *done = KESTRELAY_KEY_TEXT("Kestrelay", "action.done");
'''

ENGLISH = {
    'Spara': 'Save',
    # A translation may put printf placeholders in another order by naming their positions.
    '%@ skickade %lld mejl': '%2$lld emails sent by %1$@',
    '%n bilagor': ['%n attachment', '%n attachments'],
    'Vänliga hälsningar,\n%1': 'Kind regards,\n%1',
    'action.done': 'Done',
}
SPANISH = {'Vänliga hälsningar,\n%1': 'Saludos cordiales,\n%1'}
SWEDISH = {'%n bilagor': ['%n bilaga', '%n bilagor'], 'action.done': 'Klar'}
ASKED_IN_SPANISH = ['Vänliga hälsningar,\n%1']

# "Spara" once more, tagged with its place: an English entry of its own, none in Swedish or Spanish.
TAGGED_SOURCE = SOURCE + 'const Tagged store = QT_TRANSLATE_NOOP3("Kestrelay", "Spara", "store button");\n'
TAGGED_SAVE = ('Spara', 'store button')


def location(source, comment=''):
    """Where the starting source file has the text, as the update target writes it."""
    for number, line in enumerate(TAGGED_SOURCE.splitlines(), start=1):
        if json.dumps(source, ensure_ascii=False) in line and (json.dumps(comment) in line) == bool(comment):
            return '<location filename="../Quillfold/app/Dialog.cpp" line="{}"/>'.format(number)
    return ''


def table(language, rows):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>',
             '<TS version="2.1" language="{}" sourcelanguage="sv">'.format(language), '<context>',
             '    <name>Kestrelay</name>']
    # A row's key is its source text, or its source text and tag.
    for key, translation in rows.items():
        source, comment = key if isinstance(key, tuple) else (key, '')
        tag = '<comment>{}</comment>'.format(escape(comment)) if comment else ''
        if isinstance(translation, list):
            forms = ''.join('<numerusform>{}</numerusform>'.format(escape(form)) for form in translation)
            lines.append('    <message numerus="yes">{}<source>{}</source>{}<translation>{}</translation></message>'
                         .format(location(source, comment), escape(source), tag, forms))
        else:
            lines.append('    <message>{}<source>{}</source>{}<translation>{}</translation></message>'
                         .format(location(source, comment), escape(source), tag, escape(translation)))
    lines += ['</context>', '</TS>', '']
    return '\n'.join(lines)


def with_changes(rows, changes):
    changed = dict(rows)
    for source, translation in changes.items():
        if translation is None:
            changed.pop(source, None)
        else:
            changed[source] = translation
    return changed


class CheckTranslationsTest(unittest.TestCase):
    def run_check(self, source=SOURCE, english=None, spanish=None, swedish=None, asked=None, more_files=None,
                  updated_before=None):
        """The check over Quillfold/app/Dialog.cpp holding `source` (and `more_files` beside it),
        with the given rows. With `updated_before`, the tables are first brought up to date, as
        the update target does, over that text of Dialog.cpp."""
        with tempfile.TemporaryDirectory() as root:
            sources = os.path.join(root, 'Quillfold')
            tables = os.path.join(root, 'tables')
            os.makedirs(os.path.join(sources, 'app'))
            os.makedirs(tables)
            files = dict(more_files or {})
            for name, text in files.items():
                with open(os.path.join(sources, 'app', name), 'w', encoding='utf-8') as file:
                    file.write(text)
            dialog = os.path.join(sources, 'app', 'Dialog.cpp')
            options = {'en': EN_OPTIONS, 'es': ES_OPTIONS, 'sv': SV_OPTIONS}
            for language, rows in (('en', ENGLISH if english is None else english),
                                   ('es', SPANISH if spanish is None else spanish),
                                   ('sv', SWEDISH if swedish is None else swedish)):
                path = os.path.join(tables, 'kestrelay_{}.ts'.format(language))
                with open(path, 'w', encoding='utf-8') as file:
                    file.write(table(language, rows))
                if updated_before is not None:
                    with open(dialog, 'w', encoding='utf-8') as file:
                        file.write(updated_before)
                    subprocess.run([LUPDATE, '-silent', '-locations', 'relative', '-no-obsolete']
                                   + options[language].split() + [sources, '-ts', path], check=True)
            with open(dialog, 'w', encoding='utf-8') as file:
                file.write(source)
            keys = os.path.join(root, 'keys.json')
            with open(keys, 'w', encoding='utf-8') as file:
                json.dump(ASKED_IN_SPANISH if asked is None else asked, file)
            output = io.StringIO()
            with contextlib.redirect_stdout(output):
                status = check_translations.main([
                    '--lupdate', LUPDATE, '--sources', sources, '--tables', tables,
                    '--table', 'en=' + EN_OPTIONS, '--table', 'es=' + ES_OPTIONS, '--table', 'sv=' + SV_OPTIONS,
                    '--spanish-keys-file', keys])
            return status, output.getvalue()

    def test_tables_that_match_their_sources_pass(self):
        for name, changes in (('the starting tree', {}),
                              ('a text tagged with its place', {'source': TAGGED_SOURCE,
                                                                 'english': with_changes(ENGLISH, {TAGGED_SAVE: 'Store'})})):
            with self.subTest(name):
                status, output = self.run_check(**changes)
                self.assertEqual(output, '')
                self.assertEqual(status, 0)

    def test_each_fault_is_named_with_its_text_and_source_file(self):
        # (what is wrong, the case's changes, a line the check must print)
        cases = [
            ('a new text without English',
             {'source': SOURCE + 'const char *close = QT_TRANSLATE_NOOP("Kestrelay", "Stäng");\n'},
             'Quillfold/app/Dialog.cpp:8: "Stäng" has no finished English translation in kestrelay_en.ts'),
            ('a text left unfinished',
             {'english': with_changes(ENGLISH, {'Spara': ''})},
             'Quillfold/app/Dialog.cpp:2: "Spara" has no finished English translation in kestrelay_en.ts'),
            ('a text tagged with its place without English',
             {'source': TAGGED_SOURCE},
             'Quillfold/app/Dialog.cpp:8: "Spara" (store button) has no finished English translation in kestrelay_en.ts'),
            ('the untagged text left unfinished beside its tagged one',
             {'source': TAGGED_SOURCE, 'english': with_changes(ENGLISH, {'Spara': '', TAGGED_SAVE: 'Store'})},
             'Quillfold/app/Dialog.cpp:2: "Spara" has no finished English translation in kestrelay_en.ts'),
            ('a plural text with a form missing',
             {'english': with_changes(ENGLISH, {'%n bilagor': ['%n attachment', '']})},
             'Quillfold/app/Dialog.cpp:4: "%n bilagor" has no finished English forms in kestrelay_en.ts'),
            ('an English entry whose source text was changed',
             {'source': SOURCE.replace('"Spara"', '"Spara ändringar"'),
              'english': with_changes(ENGLISH, {'Spara ändringar': 'Save Changes'})},
             'kestrelay_en.ts: "Spara" has an entry but no source text any more (was in Quillfold/app/Dialog.cpp)'),
            ('a numbered placeholder for a printf one',
             {'english': with_changes(ENGLISH, {'%@ skickade %lld mejl': '%1 sent %2 emails'})},
             'Quillfold/app/Dialog.cpp:3: the English of "%@ skickade %lld mejl" has placeholders %1 %2, '
             'its source %@ %lld'),
            ('a placeholder dropped from a plural form',
             {'english': with_changes(ENGLISH, {'%n bilagor': ['one attachment', '%n attachments']})},
             'the English of "%n bilagor" has placeholders none, its source %n'),
            ('a greeting that loses its name',
             {'spanish': with_changes(SPANISH, {'Vänliga hälsningar,\n%1': 'Saludos cordiales'})},
             'the Spanish of "Vänliga hälsningar,\\n%1" has placeholders none, its source %1 (kestrelay_es.ts)'),
            ('a text asked for in Spanish but marked as an interface text',
             {'asked': ASKED_IN_SPANISH + ['Spara']},
             'Quillfold/app/Dialog.cpp:2: "Spara" is looked up in a campaign\'s language but has no Spanish entry'),
            ('a Spanish entry left unwritten',
             {'spanish': with_changes(SPANISH, {'Vänliga hälsningar,\n%1': ''})},
             'Quillfold/app/Dialog.cpp:5: "Vänliga hälsningar,\\n%1" has no finished Spanish translation'),
            ('a Spanish entry that nothing asks for',
             {'asked': []},
             'Quillfold/app/Dialog.cpp:5: "Vänliga hälsningar,\\n%1" has a Spanish entry in kestrelay_es.ts, '
             'but no lookup in a campaign\'s language asks for it'),
            ('a plural text without its Swedish forms',
             {'swedish': {}},
             'Quillfold/app/Dialog.cpp:4: "%n bilagor" has no Swedish singular and plural forms in kestrelay_sv.ts'),
            ('a key without its Swedish text',
             {'swedish': {'%n bilagor': ['%n bilaga', '%n bilagor']}},
             'Quillfold/app/Dialog.cpp:7: "action.done" has no Swedish text in kestrelay_sv.ts'),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                status, output = self.run_check(**changes)
                self.assertIn(expected, output)
                self.assertEqual(status, 1)

    def test_a_place_only_macos_has_needs_this_desktops_words_in_swedish(self):
        source = (SOURCE + '#define KESTRELAY_DESKTOP_TEXT(context, text) text\n'
                  'const char *reveal = KESTRELAY_DESKTOP_TEXT("Kestrelay", "Visa i Finder");\n')
        english = with_changes(ENGLISH, {'Visa i Finder': 'Show in Files'})
        status, output = self.run_check(source=source, english=english)
        self.assertIn('Quillfold/app/Dialog.cpp:9: "Visa i Finder" has no Swedish text in kestrelay_sv.ts', output)
        self.assertEqual(status, 1)
        status, output = self.run_check(source=source, english=english,
                                        swedish=with_changes(SWEDISH, {'Visa i Finder': 'Visa i filhanteraren'}))
        self.assertEqual(output, '')
        self.assertEqual(status, 0)

    def test_a_gone_text_is_named_with_the_file_it_was_in(self):
        # As the update target writes the tables, a location names its file only when the file
        # changes: "Spara" stands in two files, and the text after it, in Dialog.cpp again, names
        # no file of its own.
        status, output = self.run_check(
            source=SOURCE.replace('"%@ skickade %lld mejl"', '"%@ skickade"'),
            more_files={'List.cpp': 'const char *save = QT_TRANSLATE_NOOP("Kestrelay", "Spara");\n'},
            updated_before=SOURCE)
        self.assertIn('kestrelay_en.ts: "%@ skickade %lld mejl" has an entry but no source text any more '
                      '(was in Quillfold/app/Dialog.cpp)', output)
        self.assertEqual(status, 1)

if __name__ == '__main__':
    unittest.main()


class DesktopWordsTest(unittest.TestCase):
    """The check that no text names Finder, macOS or a Mac, over two small tables."""

    def problems(self, english, swedish):
        with tempfile.TemporaryDirectory() as tables:
            for language, rows in (('en', english), ('sv', swedish)):
                with open(os.path.join(tables, 'kestrelay_{}.ts'.format(language)), 'w', encoding='utf-8') as file:
                    file.write(table(language, rows))
            return check_desktop_words.problems(tables)

    def test_this_desktops_words_pass_and_macos_places_are_named(self):
        english = {'Spara': 'Save', 'Visa i Finder': 'Show in Files', '%n bilagor': ['%n attachment', '%n attachments']}
        swedish = {'Visa i Finder': 'Visa i filhanteraren'}
        self.assertEqual(self.problems(english, swedish), [])
        cases = [
            ('an English text that still says Finder', with_changes(english, {'Visa i Finder': 'Show in Finder'}),
             swedish, 'English: "Show in Finder" says "Finder"'),
            ('a Swedish source text without other words', english, {},
             'Swedish: "Visa i Finder" says "Finder"'),
            ('a Mac in a plural form', with_changes(english, {'%n bilagor': ['%n Mac', '%n Macs']}), swedish,
             'English: "%n Mac" says "Mac"'),
        ]
        for name, english_rows, swedish_rows, expected in cases:
            with self.subTest(name):
                self.assertIn(expected, '\n'.join(self.problems(english_rows, swedish_rows)))
