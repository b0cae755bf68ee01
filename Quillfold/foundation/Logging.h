#pragma once

#include <QLoggingCategory>
#include <QString>

// The three areas that write to the log. Messages are English; user data (addresses, names,
// message text, error descriptions that may quote them) goes through privateValue() and is
// printed as "<private>", counts and flags are printed as they are.

namespace kestrelay {

inline constexpr char logSubsystem[] = "com.quarrytale.Kestrelay";

const QLoggingCategory &persistenceLogger();
const QLoggingCategory &schedulingLogger();
const QLoggingCategory &sendingLogger();

// "com.quarrytale.Kestrelay.<category>"
QByteArray loggerCategoryName(const char *category);

// What the log shows for a private argument.
QString privateValue(const QString &value);

} // namespace kestrelay
