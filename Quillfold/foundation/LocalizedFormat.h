#pragma once

#include <QList>
#include <QString>

#include <variant>

// Texts with inserted values are one localised format each, keyed in the platform's printf style
// so that the translation tables keep the keys the product has always had: "%@" takes a text and
// "%lld" an integer, each the next argument in turn; "%1$@" and "%2$lld" name the argument by
// position, so a translation may reorder them; "%%" is a percent sign.

namespace kestrelay {

using FormatArgument = std::variant<QString, qint64>;

// Fills the placeholders in one pass, so an inserted value (a name containing "%@") is never
// read as a placeholder itself. A placeholder without an argument stays as written; an argument
// of the other kind is inserted as text.
QString formatLocalized(const QString &format, const QList<FormatArgument> &arguments);

// The interface-language text of `key` (a Swedish source text), filled.
QString uiFormat(const char *key, const QList<FormatArgument> &arguments);

// The interface-language text of `key`, a text with a count (see uiPluralText()), in the form for
// `count`, its other placeholders filled.
QString uiPluralFormat(const char *key, qint64 count, const QList<FormatArgument> &arguments);

} // namespace kestrelay
