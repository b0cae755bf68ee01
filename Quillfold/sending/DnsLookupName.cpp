/*
 * Decides whether a name can be looked up and returns its ASCII form, or nothing when the length
 * or a label breaks the rules.
 */
#include "sending/DnsLookupName.h"

#include "foundation/TextRules.h"

#include <QUrl>

#include <algorithm>

namespace kestrelay {

namespace {

constexpr qsizetype maximumNameLength = 253;
constexpr qsizetype maximumLabelLength = 63;

bool isLabelCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_';
}

bool isValidLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > maximumLabelLength)
        return false;
    // The character test below would let a leading "-" through, and the lookup tool could take
    // such an argument for an option.
    if (label.front() == u'-' || label.front() == u'+')
        return false;
    return std::all_of(label.begin(), label.end(), isLabelCharacter);
}

} // namespace

std::optional<QString> dnsLookupName(QStringView name)
{
    // An ASCII name needs no conversion; the label rule below decides about it on its own.
    const QString ascii = isAscii(name) ? name.toString() : QString::fromLatin1(QUrl::toAce(name.toString()));
    if (ascii.isEmpty() || ascii.size() > maximumNameLength)
        return std::nullopt;
    // Splitting keeps empty parts, so "a..se" and the trailing dot in "a.se." each yield an empty
    // label and are refused.
    for (QStringView label : QStringView(ascii).split(u'.')) {
        if (!isValidLabel(label))
            return std::nullopt;
    }
    return ascii;
}

} // namespace kestrelay
