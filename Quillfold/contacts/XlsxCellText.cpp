/*
 * Works out the text a cell shows and picks the worksheet to read, without touching the archive or
 * any XML. Text is chosen first, from the shared strings, the inline string or the stored value,
 * and only then offered to the zero padding, which goes from the cell's style index to a format
 * identifier to a custom format code. Padding that does not apply returns nothing and leaves the
 * chosen text as it was. The functions keep no state, and bad input yields an empty result or a
 * fallback, not an exception.
 */
#include "contacts/XlsxCellText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kestrelay {

namespace {

// Longer codes of zeros are never a real customer number format; padding to them would let a
// tiny styles part multiply the size of every cell text in the sheet.
constexpr qsizetype maxZeroPaddingWidth = 32;

// A number as a spreadsheet writes it: the whole text, no surrounding blanks.
std::optional<double> parseNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 64)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        bytes.append(char(c.unicode()));
    }
    const char *begin = bytes.constData();
    const char *end = begin + bytes.size();
    // std::from_chars accepts a minus but no plus, so a single plus is stepped over here. "+-5"
    // keeps its plus and is therefore refused below.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-' && begin[1] != '+')
        ++begin;
    double value = 0;
    // Independent of the locale, and the stop position must be the end, so "12 " or "12a" is no
    // number. "inf" and "nan" do parse, which is why the caller tests std::isfinite.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool isZerosOnly(const QString &code)
{
    // std::all_of is true for an empty range, so an empty code has to be ruled out separately.
    return !code.isEmpty() && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c == u'0'; });
}

} // namespace

int xlsxColumnNumber(QStringView letters)
{
    int number = 0;
    for (const QChar c : letters) {
        // ASCII, nearly every reference, without the case tables; beyond it a few letters
        // ("ı", "ſ") still turn into column letters in upper case.
        char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            u -= u'a' - u'A';
        else if (u >= 0x80)
            u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            continue;
        // Base 26 with digits 1 to 26: "AB" gives 1, then 1 * 26 + 2 = 28. Returning as soon as
        // the limit is passed also keeps a very long run of letters from overflowing the int.
        number = number * 26 + (u - u'A' + 1);
        if (number > xlsxMaxColumnNumber)
            return xlsxMaxColumnNumber + 1;
    }
    return number;
}

std::optional<QString> firstWorksheetPath(const QList<XlsxWorksheetEntry> &worksheets,
                                          const QList<std::optional<QString>> &workbookSheetNames)
{
    if (worksheets.isEmpty())
        return std::nullopt;
    // A first sheet without a name skips the search, because two empty optionals compare equal and
    // it would otherwise match any unnamed entry.
    if (!workbookSheetNames.isEmpty() && workbookSheetNames.front()) {
        for (const XlsxWorksheetEntry &entry : worksheets) {
            if (entry.name == workbookSheetNames.front())
                return entry.path;
        }
    }
    return worksheets.front().path;
}

std::optional<qint64> parseDecimalInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulated negatively so that the smallest 64-bit value fits too.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        const int digit = u - u'0';
        // Tests before multiplying, since signed overflow is undefined. With the value at
        // -922337203685477580, a next digit of 8 still fits and lands exactly on the minimum,
        // while 9 is refused.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 is accepted only with a
        // minus sign.
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

QString xlsxCellText(const XlsxCell &cell, const QStringList *sharedStrings, const XlsxStyles *styles)
{
    std::optional<qint64> index;
    if (cell.type == XlsxCell::Type::sharedString && sharedStrings && cell.value)
        index = parseDecimalInteger(*cell.value);
    return xlsxCellText(cell, index, sharedStrings, styles);
}

QString xlsxCellText(const XlsxCell &cell, std::optional<qint64> index, const QStringList *sharedStrings,
                     const XlsxStyles *styles)
{
    QString text;
    // An index outside the list is not an error: the cell falls through to its inline text or to
    // the stored value, which then shows the index itself.
    if (index && sharedStrings && *index >= 0 && *index < sharedStrings->size())
        text = sharedStrings->at(*index);
    else if (cell.inlineText)
        text = *cell.inlineText;
    else if (cell.value)
        text = *cell.value;
    if (styles) {
        if (auto padded = zeroPaddedIntegerText(cell, text, *styles))
            return *padded;
    }
    return text;
}

std::optional<QString> zeroPaddedIntegerText(const XlsxCell &cell, const QString &text, const XlsxStyles &styles)
{
    if (!cell.styleIndex || *cell.styleIndex < 0 || *cell.styleIndex >= styles.cellFormatNumberFormatIds.size())
        return std::nullopt;
    const int formatId = styles.cellFormatNumberFormatIds.at(*cell.styleIndex);
    const auto code = styles.customNumberFormatCodes.constFind(formatId);
    if (code == styles.customNumberFormatCodes.constEnd() || code->size() > maxZeroPaddingWidth || !isZerosOnly(*code))
        return std::nullopt;
    const std::optional<double> number = parseNumber(text);
    // 2^63 is exactly representable; every double below it converts to a 64-bit integer.
    constexpr double limit = 9223372036854775808.0;
    // Whole numbers in any notation pass, so "4.711E3" under "000000" becomes 004711, while 12.5
    // stays unpadded. The range test must come before the cast below, which is undefined for a
    // double that does not fit.
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number < -limit || *number >= limit)
        return std::nullopt;
    // The width is a minimum and counts the minus sign: -42 under "00000" gives -0042, and a
    // number longer than the code is not cut.
    return QString::asprintf("%0*lld", int(code->size()), static_cast<long long>(*number));
}

} // namespace kestrelay
