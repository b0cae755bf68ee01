/*
 * Checks how time zone identifiers become texts that a user can read, sort and search. Static
 * functions turn an identifier and a moment into a city, a GMT offset and a label that joins the
 * two. A catalogue built from a list of identifiers, a current zone and a locale adds the zone's
 * generic name, the order of the list and the search over it. Daylight saving moves offsets, so
 * texts with an offset are asked for at a given moment, and winter and summer cases show the
 * difference.
 */
#include "views/send/TimeZoneCatalog.h"

#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Asks Qt for the expected name instead of spelling it out, because the wording comes from locale
// data that can differ between systems. The locale has to be the one given to the catalogue, or
// the two names could differ.
QString systemGenericName(const char *identifier, const QLocale &locale)
{
    return QTimeZone(identifier).displayName(QTimeZone::GenericTime, QTimeZone::LongName, locale);
}

// The city is the last slash-separated piece with its underscores turned into spaces, so
// America/Argentina/Buenos_Aires gives Buenos Aires. Offsets keep two digits for hours and two for
// minutes, even at zero, and a negative one is written with minusSign.
TEST(TimeZoneCatalogTest, LabelsNameTheCityAndTheOffsetAtTheDate)
{
    struct Case
    {
        const char *name;
        QString identifier;
        Timestamp at;
        QString city;
        QString offset;
    };
    const Case cases[] = {
        {"stockholm-winter", u"Europe/Stockholm"_s, winterNoonUtc, u"Stockholm"_s, u"GMT+01:00"_s},
        {"stockholm-summer-daylight-saving", u"Europe/Stockholm"_s, summerNoonUtc, u"Stockholm"_s, u"GMT+02:00"_s},
        {"three-pieces-and-underscore", u"America/Argentina/Buenos_Aires"_s, winterNoonUtc, u"Buenos Aires"_s,
         u"GMT"_s + minusSign + u"03:00"_s},
        {"negative-with-minus-sign", u"America/New_York"_s, winterNoonUtc, u"New York"_s,
         u"GMT"_s + minusSign + u"05:00"_s},
        {"quarter-hour", u"Asia/Kathmandu"_s, winterNoonUtc, u"Kathmandu"_s, u"GMT+05:45"_s},
        {"utc-stays-utc", u"UTC"_s, winterNoonUtc, u"UTC"_s, u"GMT+00:00"_s},
        {"fourteen-hours-ahead", u"Pacific/Kiritimati"_s, winterNoonUtc, u"Kiritimati"_s, u"GMT+14:00"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeZoneCatalog::cityName(c.identifier), c.city);
        EXPECT_EQ(TimeZoneCatalog::gmtOffsetLabel(QTimeZone(c.identifier.toUtf8()), c.at), c.offset);
        // Ties the label to the two parts just checked: Stockholm in summer must read "Stockholm ·
        // GMT+02:00".
        EXPECT_EQ(TimeZoneCatalog::timeZoneLabel(c.identifier, c.at), c.city + u" · "_s + c.offset);
    }
}

// Empty pieces are skipped, so the trailing slash of Europe//Stockholm/ does not give an empty
// city. When no piece has text, as in //, the identifier itself comes back. Signs and digits
// inside a piece stay as they are.
TEST(TimeZoneCatalogTest, CityNamesOfOddIdentifiers)
{
    EXPECT_EQ(TimeZoneCatalog::cityName(u"GMT"_s), u"GMT"_s);
    EXPECT_EQ(TimeZoneCatalog::cityName(u"Europe//Stockholm/"_s), u"Stockholm"_s);
    EXPECT_EQ(TimeZoneCatalog::cityName(u"//"_s), u"//"_s);
    EXPECT_EQ(TimeZoneCatalog::cityName(u"Etc/GMT+5"_s), u"GMT+5"_s);
}

TEST(TimeZoneCatalogTest, DetailLabelIsTheGenericNameAndTheOffset)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const TimeZoneCatalog catalog({u"Europe/Stockholm"_s}, u"Europe/Stockholm"_s, swedish);
    // The winter moment puts Stockholm one hour ahead. The New York check below uses summer, so it
    // expects four hours behind, not the five of the winter case.
    EXPECT_EQ(catalog.detailLabel(u"Europe/Stockholm"_s, winterNoonUtc),
              systemGenericName("Europe/Stockholm", swedish) + u" · GMT+01:00"_s);
    // A zone the list does not hold still gets its name.
    EXPECT_EQ(catalog.detailLabel(u"America/New_York"_s, summerNoonUtc),
              systemGenericName("America/New_York", swedish) + u" · GMT"_s + minusSign + u"04:00"_s);
}

// The fallback must work for an unknown name and for a null string alike: texts repeat the input,
// while zoneOrCurrent answers with the current zone. The empty list shows that the current zone
// need not be listed for that.
TEST(TimeZoneCatalogTest, AnIdentifierThatNamesNoZoneIsShownAsItStands)
{
    const TimeZoneCatalog catalog({}, u"Europe/Stockholm"_s);
    for (const QString &identifier : {u"Mars/Olympus_Mons"_s, QString()}) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_FALSE(TimeZoneCatalog::namesZone(identifier));
        EXPECT_EQ(TimeZoneCatalog::timeZoneLabel(identifier, winterNoonUtc), identifier);
        EXPECT_EQ(catalog.detailLabel(identifier, winterNoonUtc), identifier);
        EXPECT_EQ(catalog.zoneOrCurrent(identifier).id(), QByteArray("Europe/Stockholm"));
    }
}

TEST(TimeZoneCatalogTest, ListsTheCurrentZoneFirstThenByCity)
{
    struct Case
    {
        const char *name;
        QStringList identifiers;
        QString current;
        QStringList expected;
    };
    // Cities are compared, not whole identifiers, and case is ignored. Digits count as numbers:
    // GMT+2 comes before GMT+10, where a plain text comparison would put the 10 first. The two
    // Same City zones keep their input order, Beta before Alpha, so the sort must be stable. A
    // current zone that is absent from the list moves nothing.
    const Case cases[] = {
        {"current-first-whatever-its-city",
         {u"Europe/Amsterdam"_s, u"Pacific/Auckland"_s, u"Europe/Zurich"_s},
         u"Europe/Zurich"_s,
         {u"Europe/Zurich"_s, u"Europe/Amsterdam"_s, u"Pacific/Auckland"_s}},
        {"utc-under-u-and-gmt-under-g",
         {u"UTC"_s, u"Europe/Helsinki"_s, u"GMT"_s, u"Europe/Ulyanovsk"_s, u"Africa/Gaborone"_s, u"Europe/Vienna"_s},
         u"Europe/Helsinki"_s,
         {u"Europe/Helsinki"_s, u"Africa/Gaborone"_s, u"GMT"_s, u"Europe/Ulyanovsk"_s, u"UTC"_s, u"Europe/Vienna"_s}},
        {"case-ignored-numbers-by-value",
         {u"Etc/GMT+10"_s, u"x/bravo"_s, u"Etc/GMT+2"_s, u"x/Alpha"_s},
         u"Nowhere/Else"_s,
         {u"x/Alpha"_s, u"x/bravo"_s, u"Etc/GMT+2"_s, u"Etc/GMT+10"_s}},
        {"equal-cities-keep-their-order",
         {u"Beta/Same_City"_s, u"Alpha/Other"_s, u"Alpha/Same_City"_s},
         u"Nowhere/Else"_s,
         {u"Alpha/Other"_s, u"Beta/Same_City"_s, u"Alpha/Same_City"_s}},
        {"absent-current-not-added",
         {u"Europe/Oslo"_s, u"Europe/Berlin"_s},
         u"Europe/Stockholm"_s,
         {u"Europe/Berlin"_s, u"Europe/Oslo"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TimeZoneCatalog catalog(c.identifiers, c.current, QLocale(QLocale::Swedish, QLocale::Sweden));
        EXPECT_EQ(catalog.allIdentifiers(), c.expected);
    }
}

TEST(TimeZoneCatalogTest, SearchFindsCitiesIdentifiersAndOffsets)
{
    // Kathmandu is the current zone and leads the full list. Oslo and Stockholm are passed in
    // reverse city order, so the expected results also prove that a search keeps the sorted order.
    const TimeZoneCatalog catalog(
        {u"America/New_York"_s, u"Europe/Stockholm"_s, u"Europe/Oslo"_s, u"Asia/Kathmandu"_s, u"UTC"_s},
        u"Asia/Kathmandu"_s, QLocale(QLocale::Swedish, QLocale::Sweden));
    struct Case
    {
        const char *name;
        QString query;
        Timestamp at;
        QStringList expected;
    };
    // A query is trimmed, then looked for without regard to case in the identifier, the city and
    // the offset text. "gmt+02" finds Oslo and Stockholm at the summer moment because their offset
    // is +01:00 in winter.
    const Case cases[] = {
        {"empty-shows-all", QString(), winterNoonUtc, catalog.allIdentifiers()},
        {"blank-shows-all", u" \n\t"_s, winterNoonUtc, catalog.allIdentifiers()},
        {"city-start", u"stock"_s, winterNoonUtc, {u"Europe/Stockholm"_s}},
        {"any-case", u"STOCK"_s, winterNoonUtc, {u"Europe/Stockholm"_s}},
        {"trimmed", u"  Stock "_s, winterNoonUtc, {u"Europe/Stockholm"_s}},
        {"city-with-space", u"New York"_s, winterNoonUtc, {u"America/New_York"_s}},
        {"identifier-piece", u"europe/"_s, winterNoonUtc, {u"Europe/Oslo"_s, u"Europe/Stockholm"_s}},
        {"offset-in-winter", u"gmt+01"_s, winterNoonUtc, {u"Europe/Oslo"_s, u"Europe/Stockholm"_s}},
        {"offset-follows-the-date", u"gmt+02"_s, summerNoonUtc, {u"Europe/Oslo"_s, u"Europe/Stockholm"_s}},
        {"hyphen-is-no-minus-sign", u"GMT-05"_s, winterNoonUtc, {}},
        {"minus-sign-finds-negative", u"GMT"_s + minusSign + u"05"_s, winterNoonUtc, {u"America/New_York"_s}},
        {"nothing-matches", u"Atlantis"_s, winterNoonUtc, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(catalog.filtered(c.query, c.at), c.expected);
        // The overload that takes ready-made entries must agree with the one that builds them from
        // the date.
        EXPECT_EQ(TimeZoneCatalog::filtered(c.query, catalog.entries(c.at)), c.expected);
    }
}

TEST(TimeZoneCatalogTest, EntriesCarryTheLabelsOfTheirDate)
{
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const TimeZoneCatalog catalog({u"Europe/Stockholm"_s, u"Nowhere/Known"_s}, u"Europe/Stockholm"_s, swedish);
    const QList<TimeZoneEntry> entries = catalog.entries(summerNoonUtc);
    // Stops here on a wrong size, since the indexing below would otherwise run past the end. Known
    // sorts before Stockholm, so Stockholm at index 0 shows that the current zone leads here too.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].identifier, u"Europe/Stockholm"_s);
    EXPECT_EQ(entries[0].city, u"Stockholm"_s);
    EXPECT_EQ(entries[0].detail, catalog.detailLabel(u"Europe/Stockholm"_s, summerNoonUtc));
    EXPECT_EQ(entries[0].label, u"Stockholm · GMT+02:00"_s);
    // Identifier, city and detail are joined with spaces, which lets one substring search cover
    // them together.
    EXPECT_EQ(entries[0].searchText, u"Europe/Stockholm Stockholm "_s + entries[0].detail);
    // A name without a zone still yields a city from its last piece, but detail and label fall
    // back to the whole identifier.
    EXPECT_EQ(entries[1].city, u"Known"_s);
    EXPECT_EQ(entries[1].detail, u"Nowhere/Known"_s);
    EXPECT_EQ(entries[1].label, u"Nowhere/Known"_s);
}

TEST(TimeZoneCatalogTest, TheSystemCatalogIsMadeOnce)
{
    const TimeZoneCatalog &first = TimeZoneCatalog::system();
    // Equal addresses prove that both calls return the same object, not two equal catalogues.
    EXPECT_EQ(&first, &TimeZoneCatalog::system());
    EXPECT_FALSE(first.allIdentifiers().isEmpty());
    // The system may fail to name its zone; then the identifier is empty, but it must not be a
    // name that is no zone.
    EXPECT_TRUE(TimeZoneCatalog::namesZone(first.currentIdentifier()) || first.currentIdentifier().isEmpty());
}

} // namespace
