/*
 * Builds random recipients, saved contacts and campaigns from a fixed seed and checks that
 * appendJson and toJson of the same record lead to identical compact JSON. RecordMaker draws
 * nearly everything from one shared generator, so the order of its calls decides what later
 * records hold. expectSameBytes is where the two writers meet: it takes one record through both.
 * Two more tests use records made by hand, for field names whose UTF-16 and code point orders
 * differ and for times that are not finite.
 */
#include "contacts/SavedContact.h"
#include "foundation/Json.h"
#include "foundation/JsonBytes.h"
#include "model/Campaign.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <limits>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// The long record lists of the stored document are written straight to bytes. The bytes must be
// the ones QJsonDocument writes for the same records, or every store file would change on the
// next save; these tests hold the two against each other on generated records.

namespace {

QByteArray documentBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Texts that exercise every branch of the string writer: escapes, controls, two-, three- and
// four-byte UTF-8, the last BMP character and lone surrogates on either side.
class RecordMaker
{
public:
    explicit RecordMaker(quint32 seed)
        : m_random(seed)
    {}

    // Joins 0 to 11 pieces, so the empty text comes up too. Neighbours matter: 0xd800 directly
    // followed by 0xdfff forms a valid surrogate pair, while either one alone or in the reverse
    // order stays unpaired.
    QString text()
    {
        static const QList<QString> pieces = {
            u"a"_s,
            u"Z"_s,
            u"0"_s,
            u" "_s,
            u"\""_s,
            u"\\"_s,
            u"/"_s,
            u"\b"_s,
            u"\f"_s,
            u"\n"_s,
            u"\r"_s,
            u"\t"_s,
            u"\x01"_s,
            u"\x1f"_s,
            u"\x7f"_s,
            u"å"_s,
            u"Ö"_s,
            u"€"_s,
            u"–"_s,
            u"\uffff"_s,
            u"\ue000"_s,
            u"\ufeff"_s,
            u"😀"_s,
            u"@"_s,
            u"example.com"_s,
            u"Göran"_s,
            u"\u0800"_s,
            u"\u07ff"_s,
            u"\u0080"_s,
            QString(QChar(0xd800)),
            QString(QChar(0xdfff)),
            QString(QChar(0)),
        };
        QString result;
        const int length = int(m_random.bounded(12));
        for (int i = 0; i < length; ++i)
            result += pieces.at(m_random.bounded(int(pieces.size())));
        return result;
    }

    std::optional<QString> optionalText() { return chance() ? std::optional(text()) : std::nullopt; }

    // About half of the draws take a listed edge value, the rest a random one. The random factor
    // runs from -0.3 to 0.7 and the exponent from -3 to 11, so both signs and very different sizes
    // come up: a draw of 0.8 with exponent 2 gives about 50.
    double number()
    {
        static const double fixed[] = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       787000000.0,
                                       787000000.5,
                                       0.1,
                                       1e-7,
                                       1e21,
                                       1e300,
                                       9007199254740992.0,
                                       9007199254740993.0,
                                       123456789012345678.0,
                                       -5.25,
                                       4.9e-324,
                                       std::numeric_limits<double>::max()};
        if (chance())
            return fixed[m_random.bounded(int(std::size(fixed)))];
        return (m_random.generateDouble() - 0.3) * std::pow(10.0, m_random.bounded(-3, 12));
    }

    std::optional<Timestamp> optionalTime() { return chance() ? std::optional(Timestamp(number())) : std::nullopt; }

    // A repeated name replaces the earlier value, so the map can hold fewer than count entries:
    // drawing Kundnummer twice leaves one.
    ContactFields fields()
    {
        ContactFields fields;
        const int count = int(m_random.bounded(5));
        for (int i = 0; i < count; ++i)
            fields.insert(chance() ? text() : u"Kundnummer"_s, text());
        return fields;
    }

    Recipient recipient()
    {
        Recipient r;
        r.name = text();
        r.email = text();
        r.company = text();
        r.fields = fields();
        r.preferredSenderAddress = optionalText();
        // Drawn from the shared list of statuses, so a status added there is covered without a
        // change here.
        r.status = allRecipientStatuses.at(m_random.bounded(int(allRecipientStatuses.size())));
        r.statusMessage = optionalText();
        r.attemptedAt = optionalTime();
        r.handedToMailAt = optionalTime();
        return r;
    }

    SavedContact contact()
    {
        SavedContact c;
        c.name = text();
        c.email = text();
        c.company = text();
        c.fields = fields();
        c.preferredSenderAddress = optionalText();
        c.createdAt = Timestamp(number());
        c.updatedAt = Timestamp(number());
        return c;
    }

    Campaign campaign()
    {
        Campaign c;
        c.title = text();
        c.subjectTemplate = text();
        c.updatedAt = Timestamp(number());
        const int count = int(m_random.bounded(4));
        for (int i = 0; i < count; ++i)
            c.recipients.append(recipient());
        // Members that sort before and after "recipients".
        if (chance())
            c.recipientSenderAssignments = SenderAssignments{{text(), text()}};
        // createUuid does not draw from m_random, so this value differs between runs despite the
        // fixed seed. The comparison still holds, because both writers get the same record.
        if (chance())
            c.resendSourceCampaignID = QUuid::createUuid();
        // The first draw decides whether the member is set, the second gives its value, so the
        // default, false and true all come up.
        if (chance())
            c.requiresTestEmailBeforeSending = chance();
        if (chance())
            c.customFieldNames = QStringList{text(), text()};
        c.testSentAt = optionalTime();
        return c;
    }

private:
    bool chance() { return m_random.bounded(2) == 1; }

    QRandomGenerator m_random;
};

// A failed ASSERT_EQ returns from this helper only, so the calling test goes on with its next
// record and can report several differences in one run.
template<typename Record>
void expectSameBytes(const Record &record)
{
    QByteArray bytes;
    record.appendJson(bytes);
    const QByteArray expected = documentBytes(record.toJson());
    ASSERT_EQ(bytes, expected);
}

TEST(StoredRecordBytesTest, RecordsWriteTheBytesOfTheirJsonDocument)
{
    RecordMaker maker(20240611);
    for (int i = 0; i < 3000; ++i) {
        // With the fixed seed, the traced index is enough to find the failing record again.
        SCOPED_TRACE(i);
        expectSameBytes(maker.recipient());
        expectSameBytes(maker.contact());
        // A campaign carries up to three recipients of its own, so it is compared in every tenth
        // round only: 300 campaigns beside 3000 recipients and 3000 contacts.
        if (i % 10 == 0)
            expectSameBytes(maker.campaign());
    }
}

// The emoji is U+1F600, stored in UTF-16 as a pair starting with 0xD83D. That unit is below
// 0xE000, but the code point is above 0xFFFF. The map therefore runs through the values 4, 1, 2,
// 3, while the document needs 4, 2, 3, 1, and the direct writer has to reorder.
TEST(StoredRecordBytesTest, FieldNamesBeyondTheBasicPlaneKeepTheDocumentsOrder)
{
    Recipient r;
    // QMap puts the surrogate pair before U+E000 and U+FFFF; the document orders by code point.
    r.fields = {{u"😀"_s, u"1"_s}, {u"\ue000"_s, u"2"_s}, {u"\uffff"_s, u"3"_s}, {u"a"_s, u"4"_s}};
    expectSameBytes(r);
}

// JSON has no number for infinity or NaN, so the writer must throw rather than put something else
// in the store file. An optional time and a plain one are both tried.
TEST(StoredRecordBytesTest, ANumberThatIsNotFiniteIsAnEncodingError)
{
    for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        Recipient r;
        r.attemptedAt = Timestamp(bad);
        QByteArray bytes;
        EXPECT_THROW(r.appendJson(bytes), json::EncodeError);
        SavedContact c;
        c.createdAt = Timestamp(bad);
        EXPECT_THROW(c.appendJson(bytes), json::EncodeError);
    }
}

} // namespace
