/*
 * Pins down how imported recipient rows are merged into stored contacts and a contact list. Each
 * test builds its contacts, rows and list in memory, hands them to mergeImportedRecipients
 * together with imported custom field names, an update flag and a fixed merge time, and compares
 * the returned contacts, list and counts with expected values. Stored records carry one time and
 * the merge another, so the timestamps show what a merge has stamped. The table-driven tests feed
 * the same stored data to their cases, so no case depends on what an earlier one merged.
 */
#include "contacts/ContactLibraryMerge.h"

#include "model/Recipient.h"
#include "support/RecordBuilders.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// The two times must differ, or a record stamped by the merge would look the same as one left
// alone.
const Timestamp created(700000000.0);
const Timestamp now(787000000.25);

// A list as the store creates it: no members, no custom fields, visible columns present and empty.
ContactList freshList()
{
    ContactList list;
    // Assigning an empty list makes the optional hold a value. Left at std::nullopt it would mean
    // default columns, which a merge does not fill in from the rows.
    list.visibleOptionalColumnNames = QStringList();
    list.createdAt = created;
    list.updatedAt = created;
    return list;
}

} // namespace

// Both rows name one address, apart from case and a leading space. The second row must therefore
// find the contact that the first has just created, within the same call: two rows give one insert
// and one update, not two inserts.
TEST(ContactLibraryMergeTest, NewAddressCreatesContactAndLaterRowsOfItMatchIt)
{
    const SavedContact existing = contact(u"Eva"_s, u"eva@example.se"_s, created);
    Recipient first = recipient(u"anna@example.se"_s, RecipientStatus::pending, u"Anna"_s);
    first.company = u"Berg AB"_s;
    first.fields = {{u"Förnamn"_s, u"Anna"_s}, {u"Ort"_s, QString()}};
    first.preferredSenderAddress = u"  Sales@Firma.SE "_s;
    Recipient second = recipient(u" ANNA@example.se"_s, RecipientStatus::pending, u"Anna Berg"_s);
    second.company = u"  "_s;

    const auto result = mergeImportedRecipients({first, second}, {}, {existing}, freshList(), true, now);

    EXPECT_EQ(result.insertedCount, 1);
    EXPECT_EQ(result.updatedCount, 1);
    ASSERT_EQ(result.contacts.size(), 2);
    EXPECT_EQ(result.contacts[0], existing);
    const SavedContact &anna = result.contacts[1];
    EXPECT_EQ(anna.name, u"Anna Berg"_s);
    EXPECT_EQ(anna.email, u" ANNA@example.se"_s); // untrimmed, as the last row spelled it
    EXPECT_EQ(anna.company, u"Berg AB"_s);        // a blank company never erases
    EXPECT_EQ(anna.fields, first.fields);         // blank values of a new contact are kept
    // Creating a contact both trims and lower-cases the preferred sender. Updating a matched
    // contact only trims it, as the next test shows.
    EXPECT_EQ(anna.preferredSenderAddress, u"sales@firma.se"_s);
    EXPECT_EQ(anna.createdAt, now);
    EXPECT_EQ(anna.updatedAt, now);
    // The list gains one entry for the contact, although two rows led to it.
    EXPECT_EQ(result.list.contactIDs, QList<QUuid>{anna.id});
    EXPECT_EQ(result.list.updatedAt, now);
}

// The stored contact is never changed itself: each case merges one row into it and compares the
// outcome with a copy that the case has edited. Comparing whole contacts also catches a change
// that the case did not mention.
TEST(ContactLibraryMergeTest, MatchedContactTakesOverOnlyNonBlankValues)
{
    SavedContact stored = contact(u"Anna"_s, u"anna@example.se"_s, created);
    stored.company = u"Berg AB"_s;
    stored.fields = {{u"Förnamn"_s, u"Ann"_s}, {u"Ort"_s, u"Lund"_s}};
    stored.preferredSenderAddress = u"old@firma.se"_s;

    struct Case
    {
        const char *name;
        // Plain function pointers are enough because the lambdas capture nothing. A case that
        // needs a local variable would not convert to this type.
        void (*fill)(Recipient &);
        void (*expect)(SavedContact &); // changes the stored contact into the expected one
    };
    const Case cases[] = {
        {"blank values change nothing but the time",
         [](Recipient &r) {
             r.name = u" "_s;
             r.fields = {{u"Ort"_s, u"  "_s}};
             r.preferredSenderAddress = u" "_s;
         },
         [](SavedContact &) {}},
        {"name and company taken untrimmed",
         [](Recipient &r) {
             r.name = u" Anna Berg "_s;
             r.company = u" Berg & Son "_s;
         },
         [](SavedContact &c) {
             c.name = u" Anna Berg "_s;
             c.company = u" Berg & Son "_s;
         }},
        {"a field updates the key of any spelling",
         [](Recipient &r) {
             // Keys are matched without regard to case and the stored spelling stays: förnamn
             // writes to Förnamn and ORT to Ort, and no second key appears.
             r.fields = {{u"förnamn"_s, u"Anna"_s}, {u"ORT"_s, u"Malmö"_s}};
         },
         [](SavedContact &c) {
             c.fields = {{u"Förnamn"_s, u"Anna"_s}, {u"Ort"_s, u"Malmö"_s}};
         }},
        {"a title of a standard field updates the standard key",
         [](Recipient &r) {
             // First name is a known title of the column stored as Förnamn, so the value lands
             // under that key and the map gains no key called First name.
             r.fields = {{u"First name"_s, u"Anna"_s}};
         },
         [](SavedContact &c) { c.fields[u"Förnamn"_s] = u"Anna"_s; }},
        {"two names of one field: the first in code-point order wins",
         [](Recipient &r) {
             // Both names lead to the stored key Förnamn, so only one value can stay. Capital F
             // (U+0046) sorts before small f (U+0066), which puts First name ahead of fornamn and
             // makes Första the result, whatever order the names are written in here.
             r.fields = {{u"fornamn"_s, u"Andra"_s}, {u"First name"_s, u"Första"_s}};
         },
         [](SavedContact &c) { c.fields[u"Förnamn"_s] = u"Första"_s; }},
        {"a new field is added under the row's name",
         [](Recipient &r) {
             // The value is text, so the leading zeros of 0042 must survive.
             r.fields = {{u"Medlemsnummer"_s, u"0042"_s}};
         },
         [](SavedContact &c) { c.fields[u"Medlemsnummer"_s] = u"0042"_s; }},
        {"preferred sender trimmed but its case kept",
         [](Recipient &r) { r.preferredSenderAddress = u" Sales@Firma.SE "_s; },
         [](SavedContact &c) { c.preferredSenderAddress = u"Sales@Firma.SE"_s; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recipient row = recipient(u"Anna@Example.se"_s);
        c.fill(row);
        const auto result = mergeImportedRecipients({row}, {}, {stored}, freshList(), true, now);
        SavedContact expected = stored;
        c.expect(expected);
        // Every match takes over the row's spelling of the address and the merge time, even if the
        // row holds nothing else of use. Both are set here so that the cases list only their own
        // differences.
        expected.email = u"Anna@Example.se"_s;
        expected.updatedAt = now;
        ASSERT_EQ(result.contacts.size(), 1);
        EXPECT_EQ(result.contacts[0], expected);
        EXPECT_EQ(result.updatedCount, 1);
        EXPECT_EQ(result.insertedCount, 0);
    }
}

// Addresses are compared trimmed, without regard to case and in a common Unicode form. The
// contacts in the register keep their own spelling unless a row updates them.
TEST(ContactLibraryMergeTest, MatchingFollowsTheAddressRules)
{
    // This contact has no address. Rows with a blank address must create new contacts rather than
    // be merged into it.
    const SavedContact blank = contact(u"Utan adress"_s, QString(), created);
    const SavedContact earlier = contact(u"Först"_s, u"bo@example.se"_s, created);
    // Once trimmed and lower-cased this is the same address as the one before it, so the position
    // in the register decides which of the two is matched.
    const SavedContact later = contact(u"Sedan"_s, u"  BO@example.se "_s, created);
    // This address begins with the single code point U+00E5. One case spells it as a plus the
    // combining ring U+030A, another as capital U+00C5 with a space before and a tab after the
    // address; both must reach this contact.
    const SavedContact accented = contact(u"Åsa"_s, u"\u00e5sa@example.se"_s, created);
    // The trailing underscore is needed because register is a reserved word in C++. The order
    // matters too: the loop expects the later twin at index 2.
    const QList<SavedContact> register_{blank, earlier, later, accented};

    struct Case
    {
        const char *name;
        QList<Recipient> rows;
        qint64 inserted;
        QList<QUuid> members; // QUuid() stands for a new contact
    };
    const Case cases[] = {
        {"the earlier of two contacts with one address", {recipient(u"Bo@Example.se"_s)}, 0, {earlier.id}},
        {"a blank address never matches",
         {recipient(QString(), RecipientStatus::pending, u"A"_s), recipient(u"  "_s, RecipientStatus::pending, u"B"_s)},
         2,
         {QUuid(), QUuid()}},
        {"a decomposed address matches the composed one", {recipient(u"a\u030asa@example.se"_s)}, 0, {accented.id}},
        {"upper-case letters beyond ASCII", {recipient(u" \u00c5SA@EXAMPLE.SE\t"_s)}, 0, {accented.id}},
        {"one contact joins the list once",
         {recipient(u"bo@example.se"_s), recipient(u"BO@EXAMPLE.SE"_s)},
         0,
         {earlier.id}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = mergeImportedRecipients(c.rows, {}, register_, freshList(), true, now);
        EXPECT_EQ(result.insertedCount, c.inserted);
        EXPECT_EQ(result.updatedCount, c.rows.size() - c.inserted);
        ASSERT_EQ(result.contacts.size(), register_.size() + c.inserted);
        ASSERT_EQ(result.list.contactIDs.size(), c.members.size());
        for (qsizetype i = 0; i < c.members.size(); ++i) {
            // New contacts are appended after the register, so member i is looked up at
            // register_.size() + i. This holds only while a case has nothing but new contacts or
            // none at all: with one match followed by one new contact, the index would be one too
            // high.
            const QUuid expected = c.members[i].isNull() ? result.contacts[register_.size() + i].id : c.members[i];
            EXPECT_EQ(result.list.contactIDs[i], expected);
        }
        // The twin must stay as it was even when a row carries its address.
        EXPECT_EQ(result.contacts[2], later);
    }
}

// Rows marked invalid, duplicate or sample are passed over before any matching counts: the invalid
// row has Anna's address, yet she keeps her name and does not join the list. A suppressed row is
// merged like a pending one, so four rows give one insert.
TEST(ContactLibraryMergeTest, SkippedStatusesTouchNothingAndSuppressedRowsMerge)
{
    const SavedContact stored = contact(u"Anna"_s, u"anna@example.se"_s, created);
    const QList<Recipient> rows{
        recipient(u"anna@example.se"_s, RecipientStatus::invalid, u"Ändrad"_s),
        recipient(u"ny@example.se"_s, RecipientStatus::duplicate, u"Ny"_s),
        recipient(u"prov@example.com"_s, RecipientStatus::sample, u"Prov"_s),
        recipient(u"sparrad@example.se"_s, RecipientStatus::suppressed, u"Spärrad"_s),
    };
    const auto result = mergeImportedRecipients(rows, {}, {stored}, freshList(), true, now);
    EXPECT_EQ(result.insertedCount, 1);
    EXPECT_EQ(result.updatedCount, 0);
    ASSERT_EQ(result.contacts.size(), 2);
    EXPECT_EQ(result.contacts[0], stored);
    EXPECT_EQ(result.contacts[1].name, u"Spärrad"_s);
    EXPECT_EQ(result.list.contactIDs, QList<QUuid>{result.contacts[1].id});
}

// With the update flag false, a match neither changes the contact nor counts as an update, but the
// contact still joins the list.
TEST(ContactLibraryMergeTest, WithoutUpdateMatchedContactsOnlyJoinTheList)
{
    const SavedContact stored = contact(u"Anna"_s, u"anna@example.se"_s, created);
    const SavedContact member = contact(u"Bo"_s, u"bo@example.se"_s, created);
    ContactList list = freshList();
    list.contactIDs = {member.id};
    Recipient row = recipient(u"anna@example.se"_s, RecipientStatus::pending, u"Anna Berg"_s);
    row.company = u"Berg AB"_s;

    const auto result =
        mergeImportedRecipients({row, recipient(u"bo@example.se"_s, RecipientStatus::pending, u"Bo B"_s)}, {},
                                {stored, member}, list, false, now);
    EXPECT_EQ(result.updatedCount, 0);
    EXPECT_EQ(result.insertedCount, 0);
    EXPECT_EQ(result.contacts, (QList<SavedContact>{stored, member}));
    // Bo was a member already and keeps the first place without being added again; Anna is
    // appended after him.
    EXPECT_EQ(result.list.contactIDs, (QList<QUuid>{member.id, stored.id}));
}

// Names are compared without regard to case, both with those in the list and with each other. ORT
// is dropped because Ort is there, and medlemsnummer because Medlemsnummer came just before it.
// The first spelling stays, and new names follow in the order given.
TEST(ContactLibraryMergeTest, ListGainsCustomFieldNamesItLacks)
{
    ContactList list = freshList();
    list.customFieldNames = {u"Ort"_s};
    const auto result =
        mergeImportedRecipients({}, {u"ORT"_s, u"Medlemsnummer"_s, u"medlemsnummer"_s, u"Född"_s}, {}, list, true, now);
    EXPECT_EQ(result.list.customFieldNames, (QStringList{u"Ort"_s, u"Medlemsnummer"_s, u"Född"_s}));
}

// Columns are filled in only if the list has no members, no custom fields and a column list that
// is present. The three lambdas below each break one of these conditions.
TEST(ContactLibraryMergeTest, OnlyAFreshListGetsVisibleColumnsFromTheRows)
{
    Recipient named = recipient(u"anna@example.se"_s, RecipientStatus::pending, u"Anna"_s);
    named.fields = {{u"First name"_s, u"Anna"_s}, {u"Efternamn"_s, QString()}};
    // This row is never merged as a contact, but its company and sender still make the columns
    // Företag and Avsändare visible in a fresh list.
    Recipient invalidRow = recipient(u"fel"_s, RecipientStatus::invalid, u"X"_s);
    invalidRow.company = u"Firma"_s;
    invalidRow.preferredSenderAddress = u" Sales@Firma.se"_s;
    Recipient blankSender = recipient(u"b@example.se"_s, RecipientStatus::pending, u"B"_s);
    blankSender.preferredSenderAddress = u"  "_s;
    blankSender.company = u" "_s;

    const auto withMember = [] {
        ContactList list = freshList();
        // The identifier belongs to no contact in the register, which is empty here. Having a
        // member at all is what stops the list from counting as fresh.
        list.contactIDs = {QUuid::createUuid()};
        return list;
    };
    const auto withCustomField = [] {
        ContactList list = freshList();
        list.customFieldNames = {u"Ort"_s};
        return list;
    };
    const auto withoutColumns = [] {
        ContactList list = freshList();
        list.visibleOptionalColumnNames.reset();
        return list;
    };
    struct Case
    {
        const char *name;
        ContactList list;
        QList<Recipient> rows;
        QStringList customFieldNames;
        // An absent value and an empty list compare as different, so the cases can tell default
        // columns from no optional columns.
        std::optional<QStringList> columns;
    };
    // In the first case First name appears under its standard name Förnamn, and the blank
    // Efternamn is left out. Medlemsnummer is shown because it is an imported field name, though
    // no row has a value for it. Företag comes both from the field names and from a company, yet
    // is listed once.
    const Case cases[] = {
        {"fresh list: what the rows carry, skipped rows included",
         freshList(),
         {named, invalidRow, blankSender},
         {u"Medlemsnummer"_s, u"Företag"_s},
         QStringList{u"Förnamn"_s, u"Medlemsnummer"_s, u"Företag"_s, u"Avsändare"_s}},
        {"fresh list with blank values only", freshList(), {blankSender}, {}, QStringList()},
        {"a list with members keeps its columns",
         withMember(),
         {named, invalidRow},
         {u"Medlemsnummer"_s},
         QStringList()},
        {"a list with custom fields keeps its columns", withCustomField(), {named}, {}, QStringList()},
        {"a list with default columns keeps them absent", withoutColumns(), {named, invalidRow}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = mergeImportedRecipients(c.rows, c.customFieldNames, {}, c.list, true, now);
        EXPECT_EQ(result.list.visibleOptionalColumnNames, c.columns);
    }
}

TEST(ContactLibraryMergeTest, MergingNothingStillStampsTheList)
{
    const SavedContact stored = contact(u"Anna"_s, u"anna@example.se"_s, created);
    const ContactList list = freshList();
    const auto result = mergeImportedRecipients({}, {}, {stored}, list, true, now);
    ContactList expected = list;
    // The time is the only difference allowed: even a merge without rows counts as an update of
    // the list.
    expected.updatedAt = now;
    EXPECT_EQ(result.list, expected);
    EXPECT_EQ(result.contacts, QList<SavedContact>{stored});
    EXPECT_EQ(result.insertedCount, 0);
    EXPECT_EQ(result.updatedCount, 0);
}
