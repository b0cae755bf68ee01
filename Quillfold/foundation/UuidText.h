#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace kestrelay {

// UUIDs as every stored file, map key, drag payload and notification identifier spells them:
// upper case 8-4-4-4-12 without braces. QUuid itself writes lower case with braces.
QString uuidText(const QUuid &uuid);

// Strict: exactly 36 characters in the 8-4-4-4-12 form, hex digits of either case. Braces,
// white space and any other form are refused.
std::optional<QUuid> parseUuid(QStringView text);

} // namespace kestrelay
