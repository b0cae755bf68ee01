#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace kestrelay {

// The form of `name` that may be handed to the lookup tool, or nothing when the name is not a
// plain DNS name. A name with non-ASCII characters is converted to its ASCII (ACE) form first.
// Then every dot-separated label must be 1–63 ASCII letters, digits, "-" or "_", not starting
// with "-" or "+", and the whole name at most 253 characters. The tool reads an argument that
// starts with "-" as an option ("-f" opens a batch file) and one that starts with "+" as a query
// option, so nothing else may reach it as a name.
std::optional<QString> dnsLookupName(QStringView name);

} // namespace kestrelay
