/*
 * Checks the small rules that turn parts of a worksheet into text: column letters into numbers,
 * the choice of worksheet, and a cell's type, strings and style into what it shows. Tables of
 * cases feed the functions hand-built values, so no workbook is opened. Where something cannot be
 * resolved, such as a bad index or an unknown format, the expected result is the cell's stored
 * value and not an error.
 */
#include "contacts/XlsxCellText.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Type = XlsxCell::Type;

TEST(XlsxCellTextTest, NumbersColumnsFromTheirLetters)
{
    struct Case
    {
        QString letters;
        int expected;
    };
    // Letters count in base 26 from A as 1, so IV is 9 × 26 + 22 = 256. Digits, dollar signs and
    // letters with no A to Z upper case are passed over, and 0 means no column letter was found.
    // IW and the long run of Z both give 257, so the count stops one past the last column.
    const Case cases[] = {
        {u"A"_s, 1},
        {u"z"_s, 26},
        {u"AA"_s, 27},
        {u"IV"_s, 256},
        {u"IW"_s, 257},
        {u"B12"_s, 2},
        {u"123"_s, 0},
        {u""_s, 0},
        {u"$C$3"_s, 3},
        // Letters outside ASCII count by their upper case: dotless i and long s are I and S.
        {u"ıſ"_s, 253},
        {u"éB"_s, 2},
        // Far past the limit, without overflowing.
        {u"ZZZZZZZZZZZZZZZZZZZZ"_s, 257},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letters.toStdString());
        EXPECT_EQ(xlsxColumnNumber(c.letters), c.expected);
    }
}

TEST(XlsxCellTextTest, PicksTheWorksheetNamedLikeTheFirstSheet)
{
    const QList<XlsxWorksheetEntry> worksheets = {{u"Data"_s, u"xl/worksheets/sheet1.xml"_s},
                                                  {u"Kunder"_s, u"xl/worksheets/sheet2.xml"_s},
                                                  {std::nullopt, u"xl/worksheets/sheet3.xml"_s}};
    // The order of the sheet names decides, not that of the worksheets. Names match by exact case,
    // so "kunder" finds nothing and the first worksheet is taken. The same happens when the first
    // sheet has no name: neither the second name nor the unnamed worksheet is tried.
    EXPECT_EQ(firstWorksheetPath(worksheets, {u"Kunder"_s, u"Data"_s}), u"xl/worksheets/sheet2.xml"_s);
    EXPECT_EQ(firstWorksheetPath(worksheets, {u"kunder"_s}), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_EQ(firstWorksheetPath(worksheets, {std::nullopt, u"Kunder"_s}), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_EQ(firstWorksheetPath(worksheets, {}), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_EQ(firstWorksheetPath({}, {u"Kunder"_s}), std::nullopt);
}

TEST(XlsxCellTextTest, TakesSharedStringsInlineStringsAndValues)
{
    const QStringList shared = {u"Anna"_s, u"Bo Berg"_s};
    struct Case
    {
        const char *name;
        XlsxCell cell;
        QString expected;
    };
    // The braces hold type, style, inline string and value in that order. Shared indexes count
    // from zero, so 1 is Bo Berg and 2 lies past the end. A sign is accepted in an index, but a
    // leading space is not.
    const Case cases[] = {
        {"a shared string", {Type::sharedString, {}, {}, u"1"_s}, u"Bo Berg"_s},
        {"a shared index with a sign", {Type::sharedString, {}, {}, u"+0"_s}, u"Anna"_s},
        {"an index out of range shows its value", {Type::sharedString, {}, {}, u"2"_s}, u"2"_s},
        {"a negative index shows its value", {Type::sharedString, {}, {}, u"-1"_s}, u"-1"_s},
        {"an index that is no number shows its value", {Type::sharedString, {}, {}, u" 1"_s}, u" 1"_s},
        {"a number is no shared string", {Type::number, {}, {}, u"1"_s}, u"1"_s},
        {"an inline string", {Type::inlineString, {}, u"Cecilia"_s, {}}, u"Cecilia"_s},
        {"an inline string before a value", {Type::string, {}, u"i"_s, u"v"_s}, u"i"_s},
        {"a formula's cached value", {Type::string, {}, {}, u"Lund"_s}, u"Lund"_s},
        {"a boolean keeps its digit", {Type::boolean, {}, {}, u"1"_s}, u"1"_s},
        {"a date serial keeps its digits", {{}, {}, {}, u"45123.5"_s}, u"45123.5"_s},
        {"nothing at all", {Type::string, {}, {}, {}}, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(xlsxCellText(c.cell, &shared, nullptr), c.expected);
    }
    // A workbook may come without shared strings; a null table then leaves the index itself as the
    // text.
    EXPECT_EQ(xlsxCellText({Type::sharedString, {}, {}, u"1"_s}, nullptr, nullptr), u"1"_s);
}

TEST(XlsxCellTextTest, PadsWholeNumbersOnlyForFormatsOfZeros)
{
    XlsxStyles styles;
    styles.customNumberFormatCodes = {{164, u"000000"_s}, {165, u"000"_s},   {166, u"00"_s},
                                      {167, u"0.00"_s},   {168, u"#,##0"_s}, {169, QString(33, u'0')}};
    // Cell formats 0..7: built-in "0", then the custom formats in order, and one unknown.
    styles.cellFormatNumberFormatIds = {1, 164, 165, 166, 167, 168, 169, 170};
    struct Case
    {
        const char *name;
        std::optional<int> style;
        QString text;
        QString expected;
    };
    // The style is an index into the cell formats, which give an identifier, which gives a code: 1
    // leads to 164 and on to six zeros, so 4711 becomes 004711. The number is read before it is
    // padded, which is why 1.2E3 turns into 1200 and then 001200. With three zeros, -5 becomes
    // -05, since the sign takes one of the three places.
    const Case cases[] = {
        {"six zeros", 1, u"4711"_s, u"004711"_s},
        {"two zeros are narrower than the number", 3, u"1234"_s, u"1234"_s},
        {"a whole number written as a decimal", 2, u"7.0"_s, u"007"_s},
        {"an exponent", 1, u"1.2E3"_s, u"001200"_s},
        {"a negative number keeps its sign in the width", 2, u"-5"_s, u"-05"_s},
        {"a fraction is left alone", 1, u"12.5"_s, u"12.5"_s},
        {"a leading space is no number", 1, u" 12"_s, u" 12"_s},
        {"text is left alone", 1, u"ABC"_s, u"ABC"_s},
        {"a built-in format never pads", 0, u"4711"_s, u"4711"_s},
        {"a decimal point in the format", 4, u"4711"_s, u"4711"_s},
        {"a thousands separator in the format", 5, u"4711"_s, u"4711"_s},
        {"a format of absurd width", 6, u"4711"_s, u"4711"_s},
        {"an identifier without a custom format", 7, u"4711"_s, u"4711"_s},
        {"a style index past the cell formats", 8, u"4711"_s, u"4711"_s},
        {"no style", std::nullopt, u"4711"_s, u"4711"_s},
        {"2^63 is out of range", 1, u"9223372036854775808"_s, u"9223372036854775808"_s},
        {"infinity", 1, u"inf"_s, u"inf"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        XlsxCell cell{Type::number, c.style, {}, c.text};
        // Number cells need no shared strings, so that table is null here.
        EXPECT_EQ(xlsxCellText(cell, nullptr, &styles), c.expected);
    }
}

} // namespace
