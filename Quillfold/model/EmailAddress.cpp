#include "model/EmailAddress.h"

#include "foundation/TextRules.h"

namespace kestrelay {

bool isValidEmailAddress(QStringView text)
{
    const QString address = trimmed(text);
    // The grapheme count is never larger than the UTF-16 length: skip it for short texts.
    if (address.size() > 254 && graphemeCount(address) > 254)
        return false;
    if (address.contains(u' '))
        return false;
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0 || at == address.size() - 1)
        return false;
    const QStringView domain = QStringView(address).mid(at + 1);
    return domain.contains(u'.') && !domain.startsWith(u'.') && !domain.endsWith(u'.');
}

} // namespace kestrelay
