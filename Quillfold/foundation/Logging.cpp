/*
 * Builds the log categories and the text that stands in for private values. Each category is a
 * function-local static, created on the first call and shared by later ones.
 */
#include "foundation/Logging.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

QByteArray loggerCategoryName(const char *category)
{
    return QByteArray(logSubsystem) + '.' + category;
}

// QLoggingCategory keeps the name pointer, so the names live as long as the categories.
const QLoggingCategory &persistenceLogger()
{
    // Declared before the category so that it is destroyed after it, which keeps the pointer valid
    // throughout.
    static const QByteArray name = loggerCategoryName("Persistence");
    static const QLoggingCategory category(name.constData());
    return category;
}

const QLoggingCategory &schedulingLogger()
{
    static const QByteArray name = loggerCategoryName("Scheduling");
    static const QLoggingCategory category(name.constData());
    return category;
}

const QLoggingCategory &sendingLogger()
{
    static const QByteArray name = loggerCategoryName("Sending");
    static const QLoggingCategory category(name.constData());
    return category;
}

QString privateValue(const QString &value)
{
    Q_UNUSED(value);
    // An empty value gives the same text.
    return u"<private>"_s;
}

} // namespace kestrelay
