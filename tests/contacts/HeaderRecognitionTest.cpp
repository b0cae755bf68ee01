/*
 * Checks how a column header is turned into a key of folded letters and digits, and how headers in
 * several languages lead to a standard column kind or to none.
 */
#include "contacts/HeaderRecognition.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using ColumnKind = ContactImportStandardColumnKind;

TEST(HeaderRecognitionTest, RecognisesHeadersWhateverTheirCaseAccentsAndPunctuation)
{
    struct Case
    {
        QString header;
        std::optional<ColumnKind> expected;
    };
    // The whole header decides, not its beginning: Kund is a company but Kund nr a customer
    // number, and Email 2 is nothing known because its digit counts. Similar words can also part
    // ways: Nom is a last name, while Nombre and Nome are first names. Headers without any letter
    // or digit give no kind.
    const Case cases[] = {
        {u"EMAIL"_s, ColumnKind::email},
        {u"E-mail"_s, ColumnKind::email},
        {u"e mail"_s, ColumnKind::email},
        {u"E-mail:"_s, ColumnKind::email},
        {u"  E-post  "_s, ColumnKind::email},
        {u"이메일 주소"_s, ColumnKind::email},
        {u"First Name"_s, ColumnKind::firstName},
        {u"FIRSTNAME"_s, ColumnKind::firstName},
        {u"Förnamn"_s, ColumnKind::firstName},
        {u"FORNAMN"_s, ColumnKind::firstName},
        // The same name decomposed, as files from a Mac often spell it.
        {u"Fo\u0308rnamn"_s, ColumnKind::firstName},
        {u"Last-Name"_s, ColumnKind::lastName},
        {u"Name"_s, ColumnKind::fullName},
        {u"Namn"_s, ColumnKind::fullName},
        {u"Nom"_s, ColumnKind::lastName},
        {u"Nombre"_s, ColumnKind::firstName},
        {u"Nome"_s, ColumnKind::firstName},
        {u"Kund"_s, ColumnKind::company},
        {u"Kund nr"_s, ColumnKind::customerNumber},
        {u"Kund-nr"_s, ColumnKind::customerNumber},
        {u"KundNr"_s, ColumnKind::customerNumber},
        {u"顧客ID"_s, ColumnKind::customerNumber},
        {u"De"_s, ColumnKind::sender},
        {u"Från"_s, ColumnKind::sender},
        {u"Adresse de l'expéditeur"_s, ColumnKind::sender},
        {u"Job Title"_s, ColumnKind::title},
        {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},
        {u"-:.'"_s, std::nullopt},
        {u"Telefon"_s, std::nullopt},
        {u"Email 2"_s, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        EXPECT_EQ(standardColumnKind(c.header), c.expected);
    }
}

TEST(HeaderRecognitionTest, KeyKeepsOnlyFoldedLettersAndNumbers)
{
    EXPECT_EQ(headerSynonymKey(u"e-mail-adresse"), u"emailadresse"_s);
    EXPECT_EQ(headerSynonymKey(u"kund nr"), u"kundnr"_s);
    EXPECT_EQ(headerSynonymKey(u"Förnamn"), u"fornamn"_s);
    // The space and brackets go but the digit stays, so a numbered column does not get the same
    // key as plain Namn. The character in the next check takes two UTF-16 code units, so testing
    // each unit on its own would lose it.
    EXPECT_EQ(headerSynonymKey(u"Namn (1)"), u"namn1"_s);
    // Letters outside the Basic Multilingual Plane are letters too.
    EXPECT_EQ(headerSynonymKey(u"𠀋 x"), u"𠀋x"_s);
}

} // namespace
