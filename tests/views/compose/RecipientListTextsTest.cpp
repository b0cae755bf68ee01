/*
 * Checks the Swedish wording that the recipient section shows: the line about skipped contacts,
 * the list entries in the picker and the count of ready recipients. Each function is called
 * directly with small values, so neither widgets nor a store are needed. The cases centre on
 * singular and plural forms and on when no line is given at all.
 */
#include "views/compose/RecipientListTexts.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

TEST(RecipientListTextsTest, SkippedLineNamesInvalidAddressesAndDuplicates)
{
    struct Case
    {
        const char *name;
        std::optional<ImportSummary> summary;
        // No value means that no line is to be shown, which differs from an empty string.
        std::optional<QString> expected;
    };
    const auto summary = [](qint64 invalid, qint64 duplicates) {
        ImportSummary counts;
        // Counts the line never shows, so that a mix-up would show.
        counts.imported = 7;
        counts.emptyRows = 5;
        counts.headers = {u"E-post"_s};
        counts.invalid = invalid;
        counts.duplicates = duplicates;
        return std::optional(counts);
    };
    // Each part has its own number form: 1 and 3 give "1 ogiltig adress" but "3 dubbletter". A
    // part that is zero is dropped together with the joining "och", and when both are zero there
    // is no line.
    const Case cases[] = {
        {"no list applied in this step", std::nullopt, std::nullopt},
        {"one invalid and three duplicates", summary(1, 3), u"1 ogiltig adress och 3 dubbletter hoppades över."_s},
        {"duplicates only", summary(0, 2), u"2 dubbletter hoppades över."_s},
        {"one duplicate", summary(0, 1), u"1 dubblett hoppades över."_s},
        {"invalid only", summary(4, 0), u"4 ogiltiga adresser hoppades över."_s},
        {"nothing skipped", summary(0, 0), std::nullopt},
    };
    for (const Case &c : cases) {
        // Adds the case's name to a failure, which would otherwise point at the same line for
        // every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecipientListTexts::skippedLine(c.summary), c.expected);
    }
}

TEST(RecipientListTextsTest, ListsAreOfferedWithTheirNumberOfContacts)
{
    ContactList one;
    one.name = u"Kunder"_s;
    one.contactIDs = {QUuid::createUuid()};
    ContactList empty;
    empty.name = u"Tom"_s;
    ContactList three;
    three.name = u"Styrelsen"_s;
    three.contactIDs = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};

    // The list's name is the user's: isolated, so that a right-to-left name keeps the count after it.
    EXPECT_EQ(RecipientListTexts::listOption(one), u"\u2068Kunder\u2069 · 1 kontakt"_s);
    EXPECT_EQ(RecipientListTexts::listOption(empty), u"\u2068Tom\u2069 · 0 kontakter"_s);
    EXPECT_EQ(RecipientListTexts::listOption(three), u"\u2068Styrelsen\u2069 · 3 kontakter"_s);
    EXPECT_EQ(RecipientListTexts::readyCount(0), u"0 mottagare redo"_s);
}

} // namespace
