/*
 * Checks how JSON values are taken in and written out. Most tests turn a literal into an object
 * with parse() and wrap it in a json::Reader, whose getters look up one key and throw
 * json::DecodeError when the value does not fit. Required getters also throw for a missing key,
 * while optional ones return an empty optional for a missing key or a null. The writing side goes
 * through json::Writer, which throws json::EncodeError for numbers that JSON cannot hold.
 * parseColour and Inner are the callbacks for the enumeration and list getters.
 */
#include "foundation/Json.h"
#include "foundation/UuidText.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Bad JSON only records a failure here: the test runs on with an empty object, so its later
// lookups fail too.
QJsonObject parse(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

enum class Colour { red, green };

// Matching is exact, so "Green" gives nullopt, which requiredEnum turns into a DecodeError.
std::optional<Colour> parseColour(QStringView name)
{
    if (name == u"red")
        return Colour::red;
    if (name == u"green")
        return Colour::green;
    return std::nullopt;
}

struct Inner
{
    QString name;
    // Sees only its own object, so an error raised here can name no more than "name"; the
    // "items[1]" in front has to be added outside.
    static Inner fromJson(const QJsonObject &object)
    {
        const json::Reader reader(object);
        return Inner{reader.requiredString(u"name")};
    }
};

} // namespace

TEST(JsonReaderTest, RequiredKeysFailWithTheKeyNamed)
{
    const json::Reader reader(parse(R"({"present": "x", "nothing": null})"));
    try {
        reader.requiredString(u"absent");
        FAIL() << "missing key accepted";
    } catch (const json::DecodeError &error) {
        EXPECT_EQ(error.path(), u"absent"_s);
    }
    // A required key that is null is of the wrong type, not absent.
    EXPECT_THROW(reader.requiredString(u"nothing"), json::DecodeError);
    EXPECT_EQ(reader.requiredString(u"present"), u"x"_s);
}

TEST(JsonReaderTest, RepairsUnpairedSurrogatesOfStringsAndFieldNames)
{
    // JSON escapes may name half a surrogate pair; a whole pair stays one character.
    const json::Reader reader(
        parse(R"({"subject": "Hej {{Namn}} \ud800", "pair": "\ud83d\ude00", "fields": {"Ort\udc00": "\ud800Norr"}})"));
    EXPECT_EQ(reader.requiredString(u"subject"), u"Hej {{Namn}} \uFFFD"_s);
    EXPECT_EQ(reader.optionalString(u"subject"), u"Hej {{Namn}} \uFFFD"_s);
    EXPECT_EQ(reader.requiredString(u"pair"), u"\U0001F600"_s);
    EXPECT_EQ(json::stringMapFromObject(reader.requiredObject(u"fields")),
              (QMap<QString, QString>{{u"Ort\uFFFD"_s, u"\uFFFDNorr"_s}}));
}

TEST(JsonReaderTest, NullOrMissingOptionalIsAbsent)
{
    const json::Reader reader(parse(R"({"nothing": null, "number": 3})"));
    EXPECT_FALSE(reader.optionalString(u"nothing").has_value());
    EXPECT_FALSE(reader.optionalString(u"absent").has_value());
    EXPECT_EQ(reader.optionalInt(u"number"), 3);
    // A value that is present with the wrong type is an error even for an optional getter; only
    // null and a missing key count as absent.
    EXPECT_THROW(reader.optionalString(u"number"), json::DecodeError);
}

TEST(JsonReaderTest, IntegersMustBeWholeNumbers)
{
    const json::Reader reader(
        parse(R"({"whole": 42, "wholeDouble": 42.0, "fraction": 1.5, "big": 9007199254740993, "negative": -7})"));
    EXPECT_EQ(reader.requiredInt(u"whole"), 42);
    EXPECT_EQ(reader.requiredInt(u"wholeDouble"), 42);
    // This is 2^53 + 1, which a double cannot hold: a reader going through double would return
    // 9007199254740992.
    EXPECT_EQ(reader.requiredInt(u"big"), 9007199254740993LL);
    EXPECT_EQ(reader.requiredInt(u"negative"), -7);
    EXPECT_THROW(reader.requiredInt(u"fraction"), json::DecodeError);
}

TEST(JsonReaderTest, UuidsAndDataAreStrict)
{
    const json::Reader reader(parse(R"({
        "upper": "6F9619FF-8B86-D011-B42D-00CF4FC964FF",
        "lower": "6f9619ff-8b86-d011-b42d-00cf4fc964ff",
        "braces": "{6F9619FF-8B86-D011-B42D-00CF4FC964FF}",
        "padded": "QUI=",
        "unpadded": "QUI"
    })"));
    EXPECT_EQ(reader.requiredUuid(u"upper"), reader.requiredUuid(u"lower"));
    // QUuid::fromString itself takes braces, so the reader has to be stricter than Qt here.
    EXPECT_THROW(reader.requiredUuid(u"braces"), json::DecodeError);
    EXPECT_EQ(reader.requiredData(u"padded"), QByteArray("AB"));
    EXPECT_THROW(reader.requiredData(u"unpadded"), json::DecodeError);
}

TEST(JsonReaderTest, EnumerationsByCaseName)
{
    const json::Reader reader(parse(R"({"a": "green", "b": "Green", "c": 1})"));
    EXPECT_EQ(reader.requiredEnum(u"a", parseColour), Colour::green);
    EXPECT_THROW(reader.requiredEnum(u"b", parseColour), json::DecodeError);
    // The number 1 is also the underlying value of Colour::green, yet it is refused: cases are
    // read by name alone.
    EXPECT_THROW(reader.requiredEnum(u"c", parseColour), json::DecodeError);
    EXPECT_FALSE(reader.optionalEnum(u"absent", parseColour).has_value());
}

TEST(JsonReaderTest, NestedErrorsNameTheWholePath)
{
    // The first element is sound and the second lacks "name", so the path must carry index 1,
    // counted from zero.
    const json::Reader reader(parse(R"({"items": [{"name": "a"}, {"other": 1}]})"));
    try {
        reader.requiredList<Inner>(u"items",
                                   [](const QJsonValue &v) { return Inner::fromJson(json::objectElement(v)); });
        FAIL() << "broken element accepted";
    } catch (const json::DecodeError &error) {
        EXPECT_EQ(error.path(), u"items[1].name"_s);
    }
}

TEST(JsonRoundTripTest, TimeSurvivesBitForBit)
{
    // Near 787 million, neighbouring doubles lie about 0.00000012 apart, so a time rounded to
    // milliseconds or microseconds on its way through the text would come back as another number.
    const double stored = 787000000.12345684;
    json::Writer writer;
    writer.set(u"at"_s, Timestamp(stored));
    const QByteArray bytes = QJsonDocument(writer.object()).toJson(QJsonDocument::Compact);
    const json::Reader reader(QJsonDocument::fromJson(bytes).object());
    const double reread = reader.requiredTime(u"at").secondsSinceReferenceDate();
    EXPECT_EQ(std::memcmp(&reread, &stored, sizeof stored), 0);
    // And writing it again gives the same bytes.
    json::Writer again;
    again.set(u"at"_s, Timestamp(reread));
    EXPECT_EQ(QJsonDocument(again.object()).toJson(QJsonDocument::Compact), bytes);
}

TEST(JsonWriterTest, RefusesNonFiniteNumbersAndOmitsAbsentOptionals)
{
    json::Writer writer;
    EXPECT_THROW(writer.set(u"nan"_s, std::numeric_limits<double>::quiet_NaN()), json::EncodeError);
    EXPECT_THROW(writer.set(u"inf"_s, Timestamp(std::numeric_limits<double>::infinity())), json::EncodeError);
    writer.setOptional(u"missing"_s, std::optional<QString>());
    writer.setOptional(u"there"_s, std::optional<QString>(u"x"_s));
    writer.set(u"id"_s, QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00cf4fc964ff"_s));
    // An empty optional leaves no key behind, not a key holding null.
    EXPECT_FALSE(writer.object().contains(u"missing"_s));
    EXPECT_EQ(writer.object().value(u"there"_s).toString(), u"x"_s);
    EXPECT_EQ(writer.object().value(u"id"_s).toString(), u"6F9619FF-8B86-D011-B42D-00CF4FC964FF"_s);
}

TEST(JsonReaderTest, RefusesNonFiniteNumbersRead)
{
    QJsonObject object;
    // JSON text has no spelling for NaN, so the object is filled directly instead of through
    // parse().
    object.insert(u"nan"_s, std::numeric_limits<double>::quiet_NaN());
    const json::Reader reader(object);
    EXPECT_THROW(reader.requiredDouble(u"nan"), json::DecodeError);
}
