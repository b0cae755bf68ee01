#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What each token of a message stands for, for one recipient: a map from folded token key
// (foldedTokenKey) to value. Pure functions of the recipient and of two process-wide tables that
// are built once and only read afterwards; any thread.

namespace kestrelay {

class LocalizationBundle;

struct Recipient;

using TokenValues = QHash<QString, QString>;

// For one recipient, in this order of precedence for a folded key:
//  1. the standard values under their synonyms in Swedish, English and Spanish (full name, first
//     name, last name, title, e-mail, company, customer number);
//  2. the recipient's own fields, under their own names, values as stored;
//  3. the names the shipped translations give the seven standard tokens.
// First name, last name and title come from the recipient's first non-blank field among their
// column names (trimmed), else from splitting the full name (title: empty).
TokenValues tokenValues(const Recipient &recipient);

// The first of the columns whose value (Recipient::fieldValue) is not blank, trimmed; nothing
// when every one is blank.
std::optional<QString> firstNonBlankFieldValue(const Recipient &recipient, const QStringList &columns);

// For each standard token in catalog order, the names the token has in every shipped language
// and in "sv", "en" and "es" (braces removed, trimmed; repeats and empty names kept). Built once
// per process from the embedded tables.
const QList<QStringList> &localizedStandardTokenNames();
// The same lists built from a given bundle; languages in code-point order.
QList<QStringList> buildLocalizedStandardTokenNames(const LocalizationBundle &bundle);

} // namespace kestrelay
