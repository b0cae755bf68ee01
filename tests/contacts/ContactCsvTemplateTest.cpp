/*
 * Compares the contact template with a stored file byte for byte, and the summary shown after an
 * import with its exact Swedish and English wording. The summary takes its language from the
 * current interface language, which the fixture sets, and not from an argument.
 */
#include "support/TestFiles.h"

#include "contacts/ContactCsvTemplate.h"
#include "contacts/ContactLibraryImportOutcome.h"
#include "foundation/Localization.h"
#include "support/InterfaceLanguage.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// The caller gives the header without a line end; the byte-order mark, the CR LF line ends and the
// sample row come from the function. In the literal below, the escape \xBF ends at the N only
// because N is no hex digit.
TEST(ContactCsvTemplateTest, TheSwedishTemplateIsTheGoldenFileByteForByte)
{
    const QByteArray golden =
        test::readFile(QStringLiteral(KESTRELAY_FIXTURES_DIR) + u"/contacts/kontaktmall-sv.csv"_s);
    // Stops here on an empty fixture, so that the comparison is never made against nothing.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(contactCsvTemplateBytes(u"Namn;Epost"_s), golden);
    // Another header changes only the first line.
    EXPECT_EQ(contactCsvTemplateBytes(u"Name;Email"_s),
              QByteArray("\xEF\xBB\xBFName;Email\r\nAnna Exempel;anna.exempel@example.com\r\n"));
}

// The summary as the Swedish and English tables give it: each count in its own singular or plural.
class ImportBannerSummaryTest : public ::testing::Test
{
protected:
    test::InterfaceLanguage language{u"sv"_s};
};

TEST_F(ImportBannerSummaryTest, SaysWhatTheImportDidInEachLanguage)
{
    const struct
    {
        const char *name;
        // The counts stand for new, updated, added to the list, invalid and duplicate: {0, 2, 0,
        // 1, 4} reads as 2 updated, 1 invalid and 4 duplicates.
        ContactLibraryImportOutcome outcome;
        // Without a list name the added part is left out even when its count is 3; with one it is
        // shown even at 0. The new contacts are shown at 0 too, while the other parts vanish at 0.
        std::optional<QString> listName;
        QString swedish;
        QString english;
    } cases[] = {
        {"new contacts added to a list",
         {3, 0, 3, 0, 0},
         u"Kunder"_s,
         u"3 nya kontakter · 3 tillagda i Kunder"_s,
         u"3 new contacts · 3 added to Kunder"_s},
        {"the same without a list", {3, 0, 3, 0, 0}, std::nullopt, u"3 nya kontakter"_s, u"3 new contacts"_s},
        {"every part, nothing new",
         {0, 2, 0, 1, 4},
         u"Mässan"_s,
         u"0 nya kontakter · 2 uppdaterades · 0 tillagda i Mässan · 1 ogiltig hoppades över · "
         "4 dubbletter hoppades över"_s,
         u"0 new contacts · 2 updated · 0 added to Mässan · 1 invalid contact skipped · 4 duplicates skipped"_s},
        {"every count one",
         {1, 1, 1, 1, 1},
         u"Kunder"_s,
         u"1 ny kontakt · 1 uppdaterades · 1 tillagd i Kunder · 1 ogiltig hoppades över · 1 dubblett hoppades över"_s,
         u"1 new contact · 1 updated · 1 added to Kunder · 1 invalid contact skipped · 1 duplicate skipped"_s},
        {"a list name with placeholders in it",
         {2, 0, 2, 0, 0},
         u"%@ %n %lld"_s,
         u"2 nya kontakter · 2 tillagda i %@ %n %lld"_s,
         u"2 new contacts · 2 added to %@ %n %lld"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the call, since the text is made in the language that is current at
        // that moment.
        language.switchTo(u"sv"_s);
        EXPECT_EQ(importBannerSummary(c.outcome, c.listName), c.swedish);
        language.switchTo(u"en"_s);
        EXPECT_EQ(importBannerSummary(c.outcome, c.listName), c.english);
    }
}

} // namespace
