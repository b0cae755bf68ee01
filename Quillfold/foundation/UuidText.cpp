/*
 * Writes UUIDs in one spelling and checks the shape of incoming text before QUuid, whose own
 * parser also takes braces, converts it.
 */
#include "foundation/UuidText.h"

namespace kestrelay {

QString uuidText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(QStringView text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Each dash follows its group: 8, then 8+1+4 = 13, 18 and 23.
        const bool dashPosition = i == 8 || i == 13 || i == 18 || i == 23;
        if (dashPosition) {
            if (c != u'-')
                return std::nullopt;
            continue;
        }
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex)
            return std::nullopt;
    }
    const QUuid uuid = QUuid::fromString(text);
    // A null result means failure, except for the nil UUID's own text.
    if (uuid.isNull() && text != u"00000000-0000-0000-0000-000000000000")
        return std::nullopt;
    return uuid;
}

} // namespace kestrelay
