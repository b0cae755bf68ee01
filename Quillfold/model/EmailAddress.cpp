#include "model/EmailAddress.h"

#include "foundation/TextRules.h"

namespace kestrelay {

bool isValidEmailAddress(QStringView text)
{
    // Trimmed in place: this runs once per recipient of every list refresh.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1].unicode()))
        --end;
    const QStringView address = text.sliced(begin, end - begin);
    // The grapheme count is never larger than the UTF-16 length: skip it for short texts.
    if (address.size() > 254 && graphemeCount(address) > 254)
        return false;
    if (address.contains(u' '))
        return false;
    const qsizetype at = address.lastIndexOf(u'@');
    if (at <= 0 || at == address.size() - 1)
        return false;
    const QStringView domain = address.mid(at + 1);
    return domain.contains(u'.') && !domain.startsWith(u'.') && !domain.endsWith(u'.');
}

} // namespace kestrelay
