/*
 * Joins a byte-order mark, the caller's header line and the fixed example row into UTF-8 bytes.
 */
#include "contacts/ContactCsvTemplate.h"

namespace kestrelay {

QByteArray contactCsvTemplateBytes(const QString &headerLine)
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + headerLine.toUtf8() + "\r\n"
        + QString::fromUtf16(contactCsvTemplateExampleRow).toUtf8() + "\r\n";
}

} // namespace kestrelay
