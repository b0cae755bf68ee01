#include "contacts/HeaderRecognition.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

using Kind = ContactImportStandardColumnKind;

TEST(HeaderRecognitionTest, RecognisesHeadersWhateverTheirCaseAccentsAndPunctuation)
{
    struct Case
    {
        QString header;
        std::optional<Kind> expected;
    };
    const Case cases[] = {
        {u"EMAIL"_s, Kind::email},
        {u"E-mail"_s, Kind::email},
        {u"e mail"_s, Kind::email},
        {u"E-mail:"_s, Kind::email},
        {u"  E-post  "_s, Kind::email},
        {u"이메일 주소"_s, Kind::email},
        {u"First Name"_s, Kind::firstName},
        {u"FIRSTNAME"_s, Kind::firstName},
        {u"Förnamn"_s, Kind::firstName},
        {u"FORNAMN"_s, Kind::firstName},
        // The same name decomposed, as files from a Mac often spell it.
        {u"Fo\u0308rnamn"_s, Kind::firstName},
        {u"Last-Name"_s, Kind::lastName},
        {u"Name"_s, Kind::fullName},
        {u"Namn"_s, Kind::fullName},
        {u"Nom"_s, Kind::lastName},
        {u"Nombre"_s, Kind::firstName},
        {u"Nome"_s, Kind::firstName},
        {u"Kund"_s, Kind::company},
        {u"Kund nr"_s, Kind::customerNumber},
        {u"Kund-nr"_s, Kind::customerNumber},
        {u"KundNr"_s, Kind::customerNumber},
        {u"顧客ID"_s, Kind::customerNumber},
        {u"De"_s, Kind::sender},
        {u"Från"_s, Kind::sender},
        {u"Adresse de l'expéditeur"_s, Kind::sender},
        {u"Job Title"_s, Kind::title},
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
    EXPECT_EQ(headerSynonymKey(u"Namn (1)"), u"namn1"_s);
    // Letters outside the Basic Multilingual Plane are letters too.
    EXPECT_EQ(headerSynonymKey(u"𠀋 x"), u"𠀋x"_s);
}

} // namespace
