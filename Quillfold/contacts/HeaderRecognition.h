#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kestrelay {

// The roles a column of a contact file can stand for. Kinds are never stored; their order is the
// order in which the synonym table lists them.
enum class ContactImportStandardColumnKind {
    email,
    fullName,
    firstName,
    lastName,
    title,
    company,
    customerNumber,
    sender,
};

// The comparison key of a header: folded for case and diacritics, then only its letters and
// numbers, so "E-mail:", "e mail" and "EMAIL" meet on "email".
QString headerSynonymKey(QStringView text);

// Which role a column header names, in any of the languages people write their files in; first
// through a fixed synonym table, then through the titles of the register's standard fields. The
// tables are built once per process on first use and are only read afterwards, so this is safe
// from any thread.
std::optional<ContactImportStandardColumnKind> standardColumnKind(QStringView header);

} // namespace kestrelay
