#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The short answer format of the lookup tool ("+short"): one TXT record per line, each record one
// or more quoted strings, a double quote or backslash inside a string escaped with a backslash.

namespace kestrelay {

// The record texts of the tool's standard output, in output order. Lines are split at LF, VT,
// FF, CR, NEL, LS and PS (CR LF counts once); empty lines and records that come out empty are
// left out.
QStringList parseDigOutput(QStringView output);

// One output line to one record text. The line is trimmed; a line without a double quote is the
// record text as it stands. Otherwise the quoted strings are joined with nothing between them,
// what lies outside quotes is dropped, and a backslash makes the next character literal (so
// "\065" keeps the digits "065"; the record texts are only searched for ASCII tags).
QString recordText(QStringView line);

} // namespace kestrelay
