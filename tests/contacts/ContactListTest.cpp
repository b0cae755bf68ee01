/*
 * Checks how a contact list is read from and written to JSON, compared and hashed, turned into
 * recipients, and sorted by name. The JSON and equality tests parse one stored text and vary
 * copies of the result, so each expectation names only what differs from that text. The recipient
 * and sorting tests build their lists in code, since they depend on member order and on names.
 */
#include "contacts/ContactList.h"

#include "contacts/SavedContact.h"
#include "model/Recipient.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Text that is not valid JSON gives an empty object here, not an error, so a typing mistake in the
// stored text shows up as failed expectations in the tests that use it.
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The text mixes lower-case and upper-case identifiers, has an empty but present column list and a
// time with a long fraction. The tests below rely on each of these.
const QString storedList = uR"({
    "id": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
    "name": "Kunder",
    "contactIDs": ["11111111-aaaa-4bbb-8ccc-000000000001", "22222222-AAAA-4BBB-8CCC-000000000002"],
    "customFieldNames": ["Ort", "Född"],
    "visibleOptionalColumnNames": [],
    "createdAt": 787000000.12345684,
    "updatedAt": 787000200
})"_s;

SavedContact listedContact(const QString &name, const QString &email)
{
    SavedContact c;
    c.name = name;
    c.email = email;
    c.company = u"Firma"_s;
    c.fields = {{u"Ort"_s, u"Lund"_s}};
    // The leading space and the capitals would disappear if the sender were normalised on its way
    // into a recipient.
    c.preferredSenderAddress = u" Sales@Firma.se"_s;
    return c;
}

} // namespace

TEST(ContactListTest, ReadsValuesAsStoredAndWritesIdentifiersInUpperCase)
{
    const ContactList list = ContactList::fromJson(parse(storedList));
    // QUuid holds a value, not a spelling, so the case used in the file is lost on reading. That
    // is why writing can give every identifier the same form.
    EXPECT_EQ(list.contactIDs,
              (QList<QUuid>{QUuid(u"11111111-aaaa-4bbb-8ccc-000000000001"_s),
                            QUuid(u"22222222-aaaa-4bbb-8ccc-000000000002"_s)}));
    ASSERT_TRUE(list.visibleOptionalColumnNames.has_value());
    EXPECT_TRUE(list.visibleOptionalColumnNames->isEmpty());
    // The comparison is exact on purpose. Doubles of this size lie about 0.00000012 apart, so a
    // time rounded to milliseconds on reading would fail here.
    EXPECT_EQ(list.createdAt.secondsSinceReferenceDate(), 787000000.12345684);

    // Starting from the stored object means that only the identifiers may differ. The order of
    // keys plays no part when JSON objects are compared, but the order inside contactIDs does.
    QJsonObject expected = parse(storedList);
    expected[u"id"_s] = u"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"_s;
    expected[u"contactIDs"_s] =
        QJsonArray{u"11111111-AAAA-4BBB-8CCC-000000000001"_s, u"22222222-AAAA-4BBB-8CCC-000000000002"_s};
    EXPECT_EQ(list.toJson(), expected);
    EXPECT_EQ(ContactList::fromJson(list.toJson()), list);
}

TEST(ContactListTest, AbsentVisibleColumnsDifferFromAnEmptyList)
{
    // A null and a missing key both read as no value, and both are written back by leaving the key
    // out.
    for (const QJsonValue &stored : {QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Undefined)}) {
        SCOPED_TRACE(stored.isNull() ? "null" : "missing");
        QJsonObject object = parse(storedList);
        if (stored.isUndefined())
            object.remove(u"visibleOptionalColumnNames"_s);
        else
            object[u"visibleOptionalColumnNames"_s] = stored;
        const ContactList list = ContactList::fromJson(object);
        EXPECT_EQ(list.visibleOptionalColumnNames, std::nullopt);
        EXPECT_FALSE(list.toJson().contains(u"visibleOptionalColumnNames"_s));
        // The stored text has an empty array here, so equality must also keep absent and empty
        // apart.
        EXPECT_NE(list, ContactList::fromJson(parse(storedList)));
    }
}

TEST(ContactListTest, EqualityComparesListsInOrder)
{
    const ContactList list = ContactList::fromJson(parse(storedList));
    struct Case
    {
        const char *name;
        void (*change)(ContactList &);
        bool equal;
    };
    const Case cases[] = {
        {"decomposed field name",
         [](ContactList &l) {
             // An o followed by U+0308 is the decomposed spelling of ö. Both spellings stand for
             // the same text, so the lists count as equal.
             l.customFieldNames = {u"Ort"_s, u"Fo\u0308dd"_s};
         },
         true},
        {"members in other order", [](ContactList &l) { std::swap(l.contactIDs[0], l.contactIDs[1]); }, false},
        {"field names in other order",
         [](ContactList &l) {
             l.customFieldNames = {u"Född"_s, u"Ort"_s};
         },
         false},
        {"other name", [](ContactList &l) { l.name = u"kunder"_s; }, false},
        {"later update", [](ContactList &l) { l.updatedAt = l.updatedAt.addingSeconds(1); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ContactList changed = list;
        c.change(changed);
        EXPECT_EQ(changed == list, c.equal);
        // Equal lists must have equal hashes, or lookups in hash containers would miss them.
        // Unequal lists may share a hash by chance, so nothing is expected of them.
        if (c.equal) {
            EXPECT_EQ(qHash(changed), qHash(list));
        }
    }
    // The name follows the same rule as the field names: six code units in one spelling and five
    // in the other still compare and hash as equal.
    ContactList decomposed = list;
    decomposed.name = u"Ko\u0308per"_s;
    ContactList composed = list;
    composed.name = u"K\u00f6per"_s;
    EXPECT_EQ(decomposed, composed);
    EXPECT_EQ(qHash(decomposed), qHash(composed));
}

TEST(ContactListTest, RecipientsAreFreshCopiesOfTheMembersFoundInTheRegister)
{
    const SavedContact anna = listedContact(u"Anna"_s, u"anna@example.se"_s);
    const SavedContact bo = listedContact(u"Bo"_s, u"bo@example.se"_s);
    SavedContact annaTwin = listedContact(u"Anna again"_s, u"twin@example.se"_s);
    annaTwin.id = anna.id; // a broken register: the first contact with an identifier wins

    ContactList list;
    // The recipients follow this order, not that of the register, where Anna comes first. The
    // identifier in the middle matches no contact and is skipped, so three members give two
    // recipients.
    list.contactIDs = {bo.id, QUuid::createUuid(), anna.id};
    const QList<SavedContact> contacts{anna, bo, annaTwin};

    const QList<Recipient> first = list.recipients(contacts);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].name, u"Bo"_s);
    EXPECT_EQ(first[1].name, u"Anna"_s);
    const Recipient &r = first[0];
    EXPECT_EQ(r.email, bo.email);
    EXPECT_EQ(r.company, bo.company);
    EXPECT_EQ(r.fields, bo.fields);
    EXPECT_EQ(r.preferredSenderAddress, bo.preferredSenderAddress); // unchanged, not normalised
    EXPECT_EQ(r.status, RecipientStatus::pending);
    EXPECT_EQ(r.statusMessage, std::nullopt);
    EXPECT_EQ(r.attemptedAt, std::nullopt);
    EXPECT_EQ(r.handedToMailAt, std::nullopt);
    // A recipient gets an identifier of its own. Neither the contact's nor that of an earlier copy
    // is reused, as the second call below confirms.
    EXPECT_NE(r.id, bo.id);

    const QList<Recipient> second = list.recipients(contacts);
    EXPECT_NE(second[0].id, first[0].id);
    EXPECT_NE(second[1].id, first[1].id);
}

// Names that differ only in case count as equal, so the sort has to be stable: otherwise kunder,
// Kunder and KUNDER could change places.
TEST(ContactListTest, SortsByNameIgnoringCaseAndKeepsEqualNamesInTheirOrder)
{
    struct Case
    {
        const char *name;
        QStringList stored;
        QStringList expected;
    };
    // Digits are compared as text and not by their numeric value, which puts 10 before 2.
    const Case cases[] = {
        {"lower-case b after capital A", {u"beta"_s, u"Alfa"_s}, {u"Alfa"_s, u"beta"_s}},
        {"case alone does not reorder",
         {u"kunder"_s, u"Kunder"_s, u"KUNDER"_s},
         {u"kunder"_s, u"Kunder"_s, u"KUNDER"_s}},
        {"locale order of å ä ö", {u"Örebro"_s, u"Åre"_s, u"Arboga"_s}, {u"Arboga"_s, u"Åre"_s, u"Örebro"_s}},
        {"digits before letters", {u"b"_s, u"2"_s, u"10"_s}, {u"10"_s, u"2"_s, u"b"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<ContactList> lists;
        for (const QString &name : c.stored) {
            ContactList list;
            list.name = name;
            lists.append(list);
        }
        const QList<ContactList> before = lists;
        // The locale is passed in explicitly, so the expected order does not depend on the
        // settings of the machine running the test.
        sortContactListsByName(lists, QLocale(QLocale::Swedish, QLocale::Sweden));
        QStringList names;
        for (const ContactList &list : lists)
            names.append(list.name);
        EXPECT_EQ(names, c.expected);
        // Equal names: the first stored stays first.
        if (c.stored == c.expected) {
            // Only the case with three spellings of kunder gets here, as it is the one whose names
            // are stored in the expected order.
            for (qsizetype i = 0; i < lists.size(); ++i)
                EXPECT_EQ(lists.at(i).id, before.at(i).id);
        }
    }
}
