/*
 * Checks the text forms of UUIDs, Base64 data and timestamps. Both parsers are strict and return
 * an empty optional for anything but the exact form, so their tables list near misses beside valid
 * texts. Timestamps are doubles counting seconds from the start of 2001 in UTC.
 */
#include "foundation/Base64.h"
#include "foundation/Timestamp.h"
#include "foundation/UuidText.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

TEST(UuidTextTest, WritesUpperCaseWithoutBraces)
{
    const QUuid uuid = QUuid::fromString(u"{6f9619ff-8b86-d011-b42d-00cf4fc964ff}"_s);
    EXPECT_EQ(uuidText(uuid), u"6F9619FF-8B86-D011-B42D-00CF4FC964FF"_s);
}

TEST(UuidTextTest, ParsesStrictly)
{
    struct Case
    {
        const char16_t *text;
        bool valid;
    };
    // Either letter case is valid, but the hyphens must be in place and nothing may surround the
    // digits. The all-zero UUID is valid too, so success shows in the optional, not in isNull().
    const Case cases[] = {
        {u"6F9619FF-8B86-D011-B42D-00CF4FC964FF", true},
        {u"6f9619ff-8b86-d011-b42d-00cf4fc964ff", true},
        {u"00000000-0000-0000-0000-000000000000", true},
        {u"{6F9619FF-8B86-D011-B42D-00CF4FC964FF}", false},
        {u"6F9619FF8B86D011B42D00CF4FC964FF", false},
        {u" 6F9619FF-8B86-D011-B42D-00CF4FC964FF", false},
        {u"6F9619FF-8B86-D011-B42D-00CF4FC964FG", false},
        {u"6F9619FF_8B86-D011-B42D-00CF4FC964FF", false},
        {u"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const auto parsed = parseUuid(QString::fromUtf16(c.text));
        EXPECT_EQ(parsed.has_value(), c.valid);
        if (parsed) {
            // uuidText writes upper case, so the input is raised before comparing.
            EXPECT_EQ(uuidText(*parsed), QString::fromUtf16(c.text).toUpper());
        }
    }
}

TEST(Base64Test, DecodesOnlyStrictText)
{
    struct Case
    {
        const char *text;
        bool valid;
        const char *decoded;
    };
    const Case cases[] = {
        {"", true, ""},
        {"QQ==", true, "A"},
        {"QUI=", true, "AB"},
        {"QUJD", true, "ABC"},
        {"QQ", false, nullptr},    // unpadded
        {"QQ=", false, nullptr},   // length not a multiple of four
        {"Q Q==", false, nullptr}, // white space
        {"QUJD\n", false, nullptr},
        {"Q===", false, nullptr},     // three padding characters
        {"QQ==QUJD", false, nullptr}, // padding inside
        {"QU-D", false, nullptr},     // URL alphabet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = decodeBase64Strict(QByteArrayView(c.text));
        // ASSERT leaves the test on a mismatch, because rows marked invalid have a null decoded
        // text that is not meant for comparison.
        ASSERT_EQ(decoded.has_value(), c.valid);
        if (decoded) {
            EXPECT_EQ(*decoded, QByteArray(c.decoded));
        }
    }
}

TEST(TimestampTest, ConvertsAroundTheReferenceDate)
{
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(Timestamp::fromDateTime(reference).secondsSinceReferenceDate(), 0.0);
    // 86400.5 seconds are one day and a half second, or 86400500 milliseconds.
    EXPECT_EQ(Timestamp(86400.5).toDateTime(), reference.addMSecs(86400500));
    EXPECT_LT(Timestamp(1.0), Timestamp(2.0));
    EXPECT_EQ(Timestamp(10.0).addingSeconds(2.5), Timestamp(12.5));
}

TEST(TimestampTest, NowIsCloseToTheSystemClock)
{
    // The two clocks are read one after the other, so the difference is small but not exactly
    // zero.
    const double difference = Timestamp::now().secondsSince(Timestamp::fromDateTime(QDateTime::currentDateTimeUtc()));
    EXPECT_LT(std::abs(difference), 5.0);
}
