/*
 * Turns a localised format and a list of arguments into finished text. formatLocalized() copies
 * the format from left to right into a new string and asks readPlaceholder() what follows a '%'.
 * uiFormat() and uiPluralFormat() fetch the interface text first, then hand it to
 * formatLocalized().
 */
#include "foundation/LocalizedFormat.h"

#include "foundation/Localization.h"

#include <optional>

namespace kestrelay {

namespace {

QString argumentText(const FormatArgument &argument)
{
    if (const auto *text = std::get_if<QString>(&argument))
        return *text;
    return QString::number(std::get<qint64>(argument));
}

// The placeholder at `start` (just after a '%'): its length and the argument position it names,
// if any. Nothing when the text there is no placeholder of ours.
struct Placeholder
{
    qsizetype length = 0;
    std::optional<qsizetype> position; // counted from 0
};

std::optional<Placeholder> readPlaceholder(QStringView text, qsizetype start)
{
    qsizetype at = start;
    std::optional<qsizetype> position;
    qsizetype digits = 0;
    qsizetype number = 0;
    // Three digits at most keep the number at 999 or below; a fourth digit then fails the '$'
    // test.
    while (at < text.size() && text.at(at).isDigit() && digits < 3) {
        number = number * 10 + text.at(at).digitValue();
        ++at;
        ++digits;
    }
    if (digits > 0) {
        // Digits count only as a position with '$' after them, so "%5lld" is refused. Positions
        // start at 1, so 0 is refused too, which keeps the index from going negative: "%2$@" gives
        // 1.
        if (at >= text.size() || text.at(at) != u'$' || number == 0)
            return std::nullopt;
        position = number - 1;
        ++at;
    }
    const QStringView rest = text.sliced(at);
    if (rest.startsWith(u'@'))
        return Placeholder{at + 1 - start, position};
    if (rest.startsWith(u"lld"))
        return Placeholder{at + 3 - start, position};
    return std::nullopt;
}

} // namespace

QString formatLocalized(const QString &format, const QList<FormatArgument> &arguments)
{
    QString result;
    result.reserve(format.size());
    qsizetype next = 0;
    qsizetype at = 0;
    while (at < format.size()) {
        const QChar c = format.at(at);
        if (c != u'%' || at + 1 >= format.size()) {
            result.append(c);
            ++at;
            continue;
        }
        if (format.at(at + 1) == u'%') {
            result.append(u'%');
            at += 2;
            continue;
        }
        const std::optional<Placeholder> placeholder = readPlaceholder(format, at + 1);
        // Only the '%' is copied here and the scan goes on at the next character, so "%d" comes
        // out unchanged.
        if (!placeholder) {
            result.append(c);
            ++at;
            continue;
        }
        const qsizetype index = placeholder->position.value_or(next++);
        if (index < arguments.size())
            result.append(argumentText(arguments.at(index)));
        else
            result.append(QStringView(format).sliced(at, placeholder->length + 1));
        // The length leaves out the '%': for "%1$@" it is 3, and the scan moves on by 4.
        at += placeholder->length + 1;
    }
    return result;
}

QString uiFormat(const char *key, const QList<FormatArgument> &arguments)
{
    return formatLocalized(uiText(key), arguments);
}

QString uiPluralFormat(const char *key, qint64 count, const QList<FormatArgument> &arguments)
{
    // "%n" is already filled in by this point, so the count uses up none of the arguments.
    return formatLocalized(uiPluralText(key, count), arguments);
}

} // namespace kestrelay
