/*
 * Checks which merge tokens the catalog offers for insertion: the standard ones in a fixed order,
 * then a token for each custom field that is neither blank nor already covered.
 */
#include "text/MailMergeTokenCatalog.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Every expected list below starts with these, so a new standard token has to be added both here
// and in the full table that follows.
const QStringList standard{u"{{Name}}"_s,    u"{{Förnamn}}"_s, u"{{Efternamn}}"_s, u"{{Titel}}"_s,
                           u"{{Company}}"_s, u"{{Email}}"_s,   u"{{Kundnummer}}"_s};

} // namespace

TEST(MailMergeTokenCatalogTest, ListsTheSevenStandardTokensInOrder)
{
    const QList<MailMergeTokenCatalog::StandardToken> expected{
        {u"{{Name}}"_s, u"Fullständigt namn"_s, u"Namn"_s},      {u"{{Förnamn}}"_s, u"Förnamn"_s, u"Förnamn"_s},
        {u"{{Efternamn}}"_s, u"Efternamn"_s, u"Efternamn"_s},    {u"{{Titel}}"_s, u"Titel"_s, u"Titel"_s},
        {u"{{Company}}"_s, u"Företag"_s, u"Företag"_s},          {u"{{Email}}"_s, u"E-post"_s, u"E-post"_s},
        {u"{{Kundnummer}}"_s, u"Kundnummer"_s, u"Kundnummer"_s},
    };
    EXPECT_EQ(MailMergeTokenCatalog::standardTokens(), expected);
}

TEST(MailMergeTokenCatalogTest, OffersEachCustomFieldOnceAfterTheStandardTokens)
{
    struct Case
    {
        const char *name;
        QStringList customFields;
        QStringList added;
    };
    // " Region " and "region" count as one name once trimmed and compared without case; the first
    // spelling gives the token, {{Region}}. Kundnummer adds nothing, as it is already a standard
    // token.
    const Case cases[] = {
        {"no custom fields", {}, {}},
        {"spellings of one name and a standard field give one token",
         {u" Region "_s, u"region"_s, u"Kundnummer"_s},
         {u"{{Region}}"_s}},
        {"the sender field has no standard token", {u"Avsändare"_s}, {u"{{Avsändare}}"_s}},
        {"translated titles of standard fields count as those fields",
         {u"Company"_s, u"Customer number"_s, u"Apellido"_s, u"E-POST"_s},
         {}},
        {"blank names are skipped, order is kept",
         {u"  "_s, u"Ort"_s, u""_s, u"Avdelning"_s},
         {u"{{Ort}}"_s, u"{{Avdelning}}"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Appending to the standard list checks the order as well as the content.
        EXPECT_EQ(MailMergeTokenCatalog::insertableTokens(c.customFields), standard + c.added);
    }
}
