/*
 * Checks how a saved contact moves between JSON and memory, what it shows as its name, how it
 * looks up fields and when two contacts count as equal. The JSON tests start from one stored text,
 * and the equality test changes one thing at a time in a sample contact. A thread through the
 * tests is that stored values stay as they are: trimming, lower case and loose spelling apply to
 * what the methods return.
 */
#include "contacts/SavedContact.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

QJsonObject parseContactJson(const QString &text)
{
    // Malformed text gives an empty object here instead of an error, so a slip in the JSON shows
    // up as failed comparisons of the values.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// A stored contact as another installation writes it: lower-case identifier, a time with more
// digits than milliseconds hold.
const QString storedContact = uR"({
    "id": "5f0c8a3e-1b2d-4c6e-9f70-a1b2c3d4e5f6",
    "name": "Anna Berg",
    "email": " Anna@Example.se ",
    "company": "Berg AB",
    "fields": {"Förnamn": "Anna", "Ort": ""},
    "preferredSenderAddress": "Sales@Firma.se",
    "createdAt": 787000000.12345684,
    "updatedAt": 787000100.5
})"_s;

// Leaves the preferred sender unset. The equality case that sets an empty sender needs this,
// because it expects absent and empty to differ.
SavedContact sampleContact()
{
    SavedContact contact;
    contact.id = QUuid(u"5f0c8a3e-1b2d-4c6e-9f70-a1b2c3d4e5f6"_s);
    contact.name = u"Anna Berg"_s;
    contact.email = u"anna@example.se"_s;
    contact.company = u"Berg AB"_s;
    contact.fields = {{u"Förnamn"_s, u"Anna"_s}};
    contact.createdAt = Timestamp(787000000.12345684);
    contact.updatedAt = Timestamp(787000100.5);
    return contact;
}

} // namespace

TEST(SavedContactTest, ReadsValuesAsStoredAndWritesIdentifiersInUpperCase)
{
    const SavedContact contact = SavedContact::fromJson(parseContactJson(storedContact));
    EXPECT_EQ(contact.id, QUuid(u"5f0c8a3e-1b2d-4c6e-9f70-a1b2c3d4e5f6"_s));
    EXPECT_EQ(contact.email, u" Anna@Example.se "_s); // values are taken as stored
    EXPECT_EQ(contact.fields, (ContactFields{{u"Förnamn"_s, u"Anna"_s}, {u"Ort"_s, QString()}}));
    EXPECT_EQ(contact.preferredSenderAddress, u"Sales@Firma.se"_s);
    // Compared exactly, not within a tolerance: the time must survive as the same double, which
    // rounding to milliseconds would change.
    EXPECT_EQ(contact.createdAt.secondsSinceReferenceDate(), 787000000.12345684);

    const QJsonObject written = contact.toJson();
    // Starts from the input and changes the identifier alone, so a key that is dropped, added or
    // tidied on writing makes the comparison fail.
    QJsonObject expected = parseContactJson(storedContact);
    expected[u"id"_s] = u"5F0C8A3E-1B2D-4C6E-9F70-A1B2C3D4E5F6"_s;
    EXPECT_EQ(written, expected);
    EXPECT_EQ(SavedContact::fromJson(written), contact);
}

TEST(SavedContactTest, DisplayNameFallsBackFromNameToAddressToPlaceholder)
{
    struct Case
    {
        const char *name;
        QString contactName;
        QString email;
        QString shown;
    };
    const Case cases[] = {
        {"name trimmed for display", u"  Anna Berg \n"_s, u"anna@example.se"_s, u"Anna Berg"_s},
        {"blank name shows the address as stored", u" \t "_s, u" anna@example.se "_s, u" anna@example.se "_s},
        {"blank name and empty address", u"  "_s, QString(), u"Namnlös kontakt"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SavedContact contact;
        contact.name = c.contactName;
        contact.email = c.email;
        EXPECT_EQ(contact.displayName(), c.shown);
        // Asking for the display name must not write the trimmed text back into the contact.
        EXPECT_EQ(contact.name, c.contactName);
    }
}

TEST(SavedContactTest, NormalizedPreferredSenderIsTrimmedLowerCaseOrAbsent)
{
    struct Case
    {
        const char *name;
        // An absent address and a blank one are different stored states, yet both must come out as
        // absent, so that callers have one case to handle.
        std::optional<QString> stored;
        std::optional<QString> normalized;
    };
    const Case cases[] = {
        {"mixed case with blanks", u"  Sales@Firma.SE\n"_s, u"sales@firma.se"_s},
        {"blanks only", u"   "_s, std::nullopt},
        {"absent", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SavedContact contact;
        contact.preferredSenderAddress = c.stored;
        EXPECT_EQ(contact.normalizedPreferredSenderAddress(), c.normalized);
    }
}

TEST(SavedContactTest, FieldValueFindsAnySpellingAndIsEmptyWhenMissing)
{
    SavedContact contact = sampleContact();
    // The stored key lacks both the capital and the dots of the name looked up below, so the match
    // has to ignore case and diacritics.
    contact.fields = {{u"fornamn"_s, u"Anna"_s}, {u"Ort"_s, u"Lund"_s}};
    EXPECT_EQ(contact.fieldValue(u"Förnamn"_s), u"Anna"_s);
    EXPECT_EQ(contact.fieldValue(u"ORT"_s), u"Lund"_s);
    EXPECT_EQ(contact.fieldValue(u"Titel"_s), QString());
}

TEST(SavedContactTest, EqualityComparesEveryFieldByCanonicalForm)
{
    const SavedContact contact = sampleContact();
    struct Case
    {
        const char *name;
        // A plain function pointer is enough because the changes capture nothing; each gets the
        // copy to alter by reference.
        void (*change)(SavedContact &);
        bool equal;
    };
    const Case cases[] = {
        {"decomposed field name",
         [](SavedContact &c) {
             // The letter o followed by U+0308 is ö in two code points. It must equal the
             // single-character ö of the sample, although the strings differ unit by unit.
             c.fields = {{u"Fo\u0308rnamn"_s, u"Anna"_s}};
         },
         true},
        {"other company", [](SavedContact &c) { c.company = u"Berg & Son"_s; }, false},
        {"absent and empty sender differ", [](SavedContact &c) { c.preferredSenderAddress = QString(); }, false},
        {"other field value", [](SavedContact &c) { c.fields[u"Förnamn"_s] = u"Annie"_s; }, false},
        {"time one ulp later", [](SavedContact &c) { c.updatedAt = Timestamp(std::nextafter(787000100.5, 1e10)); },
         false},
        {"other identifier", [](SavedContact &c) { c.id = QUuid::createUuid(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one change from leaking into the next comparison.
        SavedContact changed = contact;
        c.change(changed);
        EXPECT_EQ(changed == contact, c.equal);
        // Equal contacts must hash alike or hashed containers would lose them. Unequal ones may
        // share a hash, so nothing is asked of them.
        if (c.equal) {
            EXPECT_EQ(qHash(changed), qHash(contact));
        }
    }
}
