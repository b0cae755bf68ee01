#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tokens the compose step offers in its token menu: seven standard tokens, then one token per
// custom field of the campaign. Pure functions; any thread.

namespace kestrelay {

namespace MailMergeTokenCatalog {

struct StandardToken
{
    // As shown and inserted, in the interface language ("{{Förnamn}}").
    QString token;
    // The human-readable name beside it, in the interface language.
    QString label;
    // The contact field the token stands for, never translated; keeps a custom field of the
    // same name from being offered twice.
    QString canonicalFieldName;

    friend bool operator==(const StandardToken &, const StandardToken &) = default;
};

// Full name, first name, last name, title, company, e-mail, customer number, in that order.
QList<StandardToken> standardTokens();

// The token keys of the standard tokens as written in source ("{{Name}}", "{{Förnamn}}", …), in
// catalog order. They double as translation keys.
const QStringList &standardTokenKeys();

// The seven standard tokens, then "{{name}}" for each custom field name (trimmed, as written) in
// the given order, leaving out blank names, names already offered (any spelling) and names of a
// standard field that has a standard token (in any language).
QStringList insertableTokens(const QStringList &customFieldNames);

} // namespace MailMergeTokenCatalog

} // namespace kestrelay
