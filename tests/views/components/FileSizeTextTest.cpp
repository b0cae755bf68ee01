/*
 * Checks the text for a file size in Swedish and American English. The units are powers of 1000
 * and the same in both languages; the decimal mark and minus sign follow the locale.
 */
#include "views/components/FileSizeText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(FileSizeTextTest, WritesSizesInDecimalUnitsWithTheLocalesNumbers)
{
    struct Case
    {
        const char *name;
        qint64 bytes;
        QString swedish;
        QString english;
    };
    // The unit depends on the rounded number: 999500 bytes are 999.5 kB, which rounds to 1000 and
    // so becomes 1 MB, while 999499 stays at 999 kB. Decimals are rounded before zeros are
    // dropped: 2049999 gives 2.0 and then 2 MB. Halves round away from zero, so -1500 gives -2 kB.
    // The largest qint64 leaves no room for adding half a unit in the same type.
    const Case cases[] = {
        {"an empty file", 0, u"0 byte"_s, u"0 byte"_s},
        {"one byte", 1, u"1 byte"_s, u"1 byte"_s},
        {"bytes stay whole up to 999", 999, u"999 byte"_s, u"999 byte"_s},
        {"a thousand bytes are one kilobyte", 1000, u"1 kB"_s, u"1 kB"_s},
        {"kilobytes are whole, rounded half up", 1500, u"2 kB"_s, u"2 kB"_s},
        {"just under half rounds down", 1499, u"1 kB"_s, u"1 kB"_s},
        {"a size rounding to 1000 kB takes the next unit", 999500, u"1 MB"_s, u"1 MB"_s},
        {"999 kB stays in kilobytes", 999499, u"999 kB"_s, u"999 kB"_s},
        {"megabytes with one decimal", 1250000, u"1,3 MB"_s, u"1.3 MB"_s},
        {"a zero decimal is left out", 2049999, u"2 MB"_s, u"2 MB"_s},
        {"gigabytes with two decimals", 12345678901, u"12,35 GB"_s, u"12.35 GB"_s},
        {"a trailing zero of two decimals is left out", 1'500'000'000LL, u"1,5 GB"_s, u"1.5 GB"_s},
        {"terabytes", 3'000'000'000'000LL, u"3 TB"_s, u"3 TB"_s},
        {"rounding up to the next unit gives one of it", 999'999'999'999'999LL, u"1 PB"_s, u"1 PB"_s},
        {"the largest size rounds without overflow", std::numeric_limits<qint64>::max(), u"9,22 EB"_s, u"9.22 EB"_s},
        // Swedish writes the minus sign proper.
        {"a negative size keeps its sign", -1500, u"\u22122 kB"_s, u"-2 kB"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileSizeText(c.bytes, QLocale(QLocale::Swedish, QLocale::Sweden)), c.swedish);
        EXPECT_EQ(fileSizeText(c.bytes, QLocale(QLocale::English, QLocale::UnitedStates)), c.english);
    }
}

} // namespace
