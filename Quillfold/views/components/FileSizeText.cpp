#include "views/components/FileSizeText.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"

#include <array>
#include <cstdint>

namespace kestrelay {

namespace {

struct Unit
{
    const char *format;
    int exponent;       // the unit is 10^exponent bytes
    int fractionDigits; // at most; trailing zeros are dropped
};

constexpr std::array<Unit, 6> largerUnits{{
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ kB"), 3, 0},
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ MB"), 6, 1},
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ GB"), 9, 2},
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ TB"), 12, 2},
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ PB"), 15, 2},
    {QT_TRANSLATE_NOOP("Kestrelay", "%@ EB"), 18, 2},
}};

std::uint64_t powerOfTen(int exponent)
{
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// `scaled` hundredths (or tenths…) of the unit, with the zeros at the end of the fraction left out.
QString numberText(std::uint64_t scaled, int fractionDigits, const QLocale &locale)
{
    while (fractionDigits > 0 && scaled % 10 == 0) {
        scaled /= 10;
        --fractionDigits;
    }
    const double value = double(scaled) / double(powerOfTen(fractionDigits));
    return locale.toString(value, 'f', fractionDigits);
}

} // namespace

QString fileSizeText(qint64 byteCount, const QLocale &locale)
{
    // Counted without the sign in unsigned arithmetic, so the largest sizes round without overflow.
    const bool negative = byteCount < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(-(byteCount + 1)) + 1 : std::uint64_t(byteCount);
    const QString sign = negative ? locale.negativeSign() : QString();

    if (magnitude < 1000) {
        return sign
            + uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay", "%@ byte"), qint64(magnitude),
                             {locale.toString(qulonglong(magnitude))});
    }
    for (std::size_t i = 0; i < largerUnits.size(); ++i) {
        const Unit &unit = largerUnits[i];
        const std::uint64_t step = powerOfTen(unit.exponent - unit.fractionDigits);
        // Rounded half up, from the quotient and remainder so that the largest sizes cannot overflow.
        std::uint64_t scaled = magnitude / step;
        if (magnitude % step * 2 >= step)
            ++scaled;
        const bool last = i + 1 == largerUnits.size();
        if (scaled < 1000 * powerOfTen(unit.fractionDigits) || last)
            return sign + uiFormat(unit.format, {numberText(scaled, unit.fractionDigits, locale)});
    }
    return QString();
}

} // namespace kestrelay
