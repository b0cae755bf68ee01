#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Field names of contacts and recipients. Values other than name, e-mail, company and preferred
// sender live in a map from field name to value; the names come from file headers, from the user
// and from older stored data, in any case, with or without accents, in several languages. These
// functions decide when two names are the same field. All are safe on any thread.

namespace kestrelay {

class LocalizationBundle;

// Further column values of a contact or recipient, keyed by field name exactly as stored. The
// keys are never rewritten; lookups compare NFC forms.
using ContactFields = QMap<QString, QString>;

// The six standard optional fields by source name, in this order: "Förnamn", "Efternamn",
// "Titel", "Företag", "Kundnummer", "Avsändare". Each name is also the translation key of its
// title in other languages.
const QStringList &standardContactFieldNames();
bool isStandardContactFieldName(QStringView name);

// The comparison form of a field name: case and diacritics folded, trimmed, lower-cased
// (locale-independent). Two names are the same field when their folded names are equal.
QString foldedName(QStringView name);

// Folded name → standard field source name, for the six source names and their titles in every
// shipped language plus "sv", "en" and "es". Built once, on first use, then read-only.
const QHash<QString, QString> &standardFieldNameIndex();
// The same index built from a given bundle. Languages are visited in code-point order of their
// codes, and when two titles fold alike the later entry wins, so the result never varies.
QHash<QString, QString> buildStandardFieldNameIndex(const LocalizationBundle &bundle);

// The source name of the standard field that `name` names (any of its titles, any spelling), or
// nothing.
std::optional<QString> standardFieldName(QStringView name);

// The title of a standard field in a language (the source name where a table lacks it); any
// other name comes back unchanged.
QString localizedStandardFieldTitle(const QString &name, const QString &languageCode, const LocalizationBundle &bundle);

// A field name as shown in the interface: the title of a standard field in the interface
// language, any other name unchanged.
QString localizedFieldDisplayName(const QString &name);
// The same as a label or a header shows it: any other name came from a contact file's header and
// is outside text (foundation/OutsideText.h), isolated with its hidden characters made visible.
QString shownFieldDisplayName(const QString &name);

// The key of `fields` that stands for `name`, or nothing:
//  1. the key equal to the name (NFC);
//  2. else the smallest (code-point order) key whose folded name equals the name's;
//  3. else, with synonyms allowed and the name naming a standard field S: S when it is a key,
//     otherwise the smallest key that names S.
std::optional<QString> matchingFieldName(const QString &name, const ContactFields &fields, bool allowStandardSynonyms);

// The folded comparison key of a field name or column title, where every title of a standard
// field gives the key of its source name ("Company" and "Företag" give the same key).
QString foldedFieldKey(QStringView name);

} // namespace kestrelay
