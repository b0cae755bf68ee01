/*
 * Checks how a contact register, an optional list, a search text and a sort order become the rows
 * of the contact library. A projection first settles its context, the whole register or the list's
 * members found in it, then derives the lookup by ID, the field names and the values from that,
 * and last the displayed rows. ContactProjectionModel holds such a projection, and its rows are
 * compared with a projection built from scratch. Suppression candidates and the stored sort are
 * tested on their own, without the locale fixture. Rows are compared by contact name throughout,
 * so contacts that must be told apart get different names.
 */
#include "ContactImportTestSupport.h"
#include "support/RecordBuilders.h"
#include "support/SwedishLocale.h"

#include "foundation/SettingsStore.h"
#include "views/contacts/ContactProjectionModel.h"
#include "views/contacts/ContactSortSettings.h"
#include "views/contacts/ContactViewProjection.h"

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// A sort order is a list of comparators, strongest first. The Boolean is true for ascending.
const ContactSortOrder byNameAscending{{ContactSortField::name, true}};

// Over a list of contacts, or the projection's rows of them.
template<typename Contacts>
QStringList projectionNames(const Contacts &contacts)
{
    QStringList result;
    for (const SavedContact &contact : contacts)
        result.append(contact.name);
    return result;
}

// Takes the contact by value, so fields can be set on a freshly built one in a single expression
// and the result kept const.
SavedContact withFields(SavedContact contact, const ContactFields &fields)
{
    contact.fields = fields;
    return contact;
}

// GoogleTest builds a new fixture for each test, so the locale member lives exactly as long as one
// test body.
class ContactViewProjectionTest : public ::testing::Test
{
protected:
    // The expected orders put "Åsa" after "Zara", as the Swedish alphabet does. Under a locale
    // that treats Å as a variant of A, the sort tests would fail.
    SwedishLocale m_swedish;
};

TEST_F(ContactViewProjectionTest, TakesTheRegisterOrTheListMembersFoundInIt)
{
    const SavedContact anna = contact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = contact(u"Bo"_s, u"bo@x.se"_s);
    const QList<SavedContact> everyone{anna, bo};

    // No list means that the register itself is the context. With no list to add to, nothing
    // counts as available to add, even though the register has contacts.
    const ContactViewProjection all = makeContactViewProjection(everyone, std::nullopt, {}, {});
    EXPECT_EQ(projectionNames(all.contextContacts), (QStringList{u"Anna"_s, u"Bo"_s}));
    EXPECT_FALSE(all.hasContactsAvailableToAdd);
    EXPECT_EQ(all.contactsByID.size(), 2);

    // A member that left the register is skipped; the list keeps it.
    const ContactList list = contactList(u"Kunder"_s, {bo.id, QUuid::createUuid()});
    // The list names two IDs, but only Bo's is in the register. Anna is outside the list, which is
    // what makes contacts available to add.
    const ContactViewProjection members = makeContactViewProjection(everyone, list, {}, {});
    EXPECT_EQ(projectionNames(members.contextContacts), (QStringList{u"Bo"_s}));
    EXPECT_TRUE(members.hasContactsAvailableToAdd);
    EXPECT_EQ(members.contactsByID.size(), 2) << "every register contact is looked up, not only the members";

    const ContactList empty = contactList(u"Tom"_s);
    const ContactViewProjection none = makeContactViewProjection(everyone, empty, {}, {});
    EXPECT_TRUE(none.contextContacts.isEmpty());
    EXPECT_TRUE(none.hasContactsAvailableToAdd);
    // An empty list alone is not enough for the flag: the register must hold a contact that the
    // list lacks. Here the register is empty, and in the next check both contacts are already
    // members.
    EXPECT_FALSE(makeContactViewProjection({}, empty, {}, {}).hasContactsAvailableToAdd);
    EXPECT_FALSE(makeContactViewProjection(everyone, contactList(u"Alla"_s, {anna.id, bo.id}), {}, {})
                     .hasContactsAvailableToAdd);
}

TEST_F(ContactViewProjectionTest, ARegisterWithARepeatedIdKeepsTheFirstContact)
{
    SavedContact first = contact(u"Först"_s, u"a@x.se"_s);
    // The copy shares the ID of the first contact and differs only in name, so the name tells
    // which of the two was kept.
    SavedContact twin = first;
    twin.name = u"Sedan"_s;
    const ContactViewProjection projection =
        makeContactViewProjection({first, twin}, contactList(u"L"_s, {first.id}), {}, byNameAscending);
    EXPECT_EQ(projection.contactsByID.value(first.id).name, u"Först"_s);
    // One listed ID gives one row, although two register entries carry that ID.
    EXPECT_EQ(projectionNames(projection.contextContacts), (QStringList{u"Först"_s}));
}

TEST_F(ContactViewProjectionTest, SearchFindsTheWholeNeedleInTextsAndValuesButNotFieldNames)
{
    SavedContact anna = contact(u"Anna Berg"_s, u"anna@x.se"_s);
    SavedContact company = contact(u"Karl"_s, u"karl@y.se"_s);
    company.company = u"Östergren AB"_s;
    SavedContact decomposed = contact(u"Jose\u0301 Ruiz"_s, u"jose@z.es"_s); // "José" in NFD
    SavedContact withSender = contact(u"Lena"_s, u"lena@x.se"_s);
    withSender.preferredSenderAddress = u"info@firma.se"_s;
    const SavedContact withField = withFields(contact(u"Nils"_s, u"nils@x.se"_s), {{u"Ort"_s, u"Malmö"_s}});
    const SavedContact spaced = contact(u"Per"_s, u"per@x.se"_s);
    const QList<SavedContact> contacts{anna, company, decomposed, withSender, withField, spaced};

    // Each row pairs a needle with the names it should find among the six contacts. The needle may
    // match in different places: a single space finds two contacts by name, and Karl through his
    // company "Östergren AB". "Anna Karl" finds nobody, since no single text contains that whole
    // string.
    const struct
    {
        const char *name;
        QString search;
        QStringList found;
    } rows[] = {
        {"empty passes everyone",
         u""_s,
         {u"Anna Berg"_s, u"Karl"_s, u"Jose\u0301 Ruiz"_s, u"Lena"_s, u"Nils"_s, u"Per"_s}},
        {"capitals find an address", u"ANNA"_s, {u"Anna Berg"_s}},
        {"no accent misses the accented letter", u"Ostergren"_s, {}},
        {"the accented letter finds it", u"östergren"_s, {u"Karl"_s}},
        {"a composed needle finds a decomposed name", u"José"_s, {u"Jose\u0301 Ruiz"_s}},
        {"the preferred sender is searched", u"firma"_s, {u"Lena"_s}},
        {"a field value is searched", u"malmö"_s, {u"Nils"_s}},
        {"a field name is not", u"Ort"_s, {}},
        {"a space is a needle", u" "_s, {u"Anna Berg"_s, u"Jose\u0301 Ruiz"_s, u"Karl"_s}},
        {"the needle is not split into words", u"Anna Karl"_s, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Calls the filter directly with no sort order, so only the search decides the result.
        QStringList found = projectionNames(displayedContacts(contacts, row.search, {}));
        QStringList expected = row.found;
        // Both sides are sorted the same way because the order of the hits is not under test here.
        // The table can then list names in whatever order reads best.
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

TEST_F(ContactViewProjectionTest, SortsByTheUsersOrderWithDigitsByValueAndKeepsTiesInContextOrder)
{
    // Compared character by character, "10" would come before "2". By value 2 comes before 10, so
    // "kund 2" must precede "Kund 10", and the differing capital must not matter.
    SavedContact tenth = contact(u"Kund 10"_s, u"b@x.se"_s);
    SavedContact second = contact(u"kund 2"_s, u"c@x.se"_s);
    // An empty name sorts before the others when ascending and therefore last when descending.
    SavedContact nameless = contact(QString(), u"a@x.se"_s);
    // The twins differ only in case and tie on name. Their addresses, d@ and e@, differ, so a
    // second comparator can separate them.
    SavedContact twinA = contact(u"Åsa"_s, u"d@x.se"_s);
    SavedContact twinB = contact(u"åsa"_s, u"e@x.se"_s);
    SavedContact zed = contact(u"Zara"_s, u"f@x.se"_s);
    // The context order matches none of the sorted results, and "Åsa" stands before "åsa", which
    // is the order their tie must keep.
    const QList<SavedContact> contacts{twinA, tenth, zed, second, nameless, twinB};

    EXPECT_EQ(projectionNames(displayedContacts(contacts, {}, byNameAscending)),
              (QStringList{QString(), u"kund 2"_s, u"Kund 10"_s, u"Zara"_s, u"Åsa"_s, u"åsa"_s}));
    // Descending turns the order round but not the ties.
    EXPECT_EQ(projectionNames(displayedContacts(contacts, {}, {{ContactSortField::name, false}})),
              (QStringList{u"Åsa"_s, u"åsa"_s, u"Zara"_s, u"Kund 10"_s, u"kund 2"_s, QString()}));
    // The addresses run from a@ to f@ in an order of their own, so this result can't come from
    // sorting by name: "Kund 10" has b@ and now precedes "kund 2" with c@.
    EXPECT_EQ(projectionNames(displayedContacts(contacts, {}, {{ContactSortField::email, true}})),
              (QStringList{QString(), u"Kund 10"_s, u"kund 2"_s, u"Åsa"_s, u"åsa"_s, u"Zara"_s}));
    // No sort keeps the context order; a second comparator breaks the first one's ties.
    EXPECT_EQ(projectionNames(displayedContacts(contacts, {}, {})), projectionNames(contacts));
    // The name comparator leaves only the twins tied. Address descending puts e@ before d@, so
    // "åsa" comes first this time.
    EXPECT_EQ(projectionNames(
                  displayedContacts(contacts, {}, {{ContactSortField::name, true}, {ContactSortField::email, false}})),
              (QStringList{QString(), u"kund 2"_s, u"Kund 10"_s, u"Zara"_s, u"åsa"_s, u"Åsa"_s}));
}

TEST_F(ContactViewProjectionTest, KnowsEachFieldNameOnceSpelledAsFirstMetAndKeysTheValuesByIt)
{
    const SavedContact first = withFields(contact(u"A"_s, u"a@x.se"_s), {{u"Ort"_s, u"Lund"_s}});
    // "ort " differs from "Ort" in case and by a trailing space, yet counts as the same field.
    // "Avdelning" has an empty value to show that the name alone makes a field known.
    const SavedContact second =
        withFields(contact(u"B"_s, u"b@x.se"_s), {{u"ort "_s, u"Umeå"_s}, {u"Avdelning"_s, u""_s}});
    const SavedContact third = withFields(contact(u"C"_s, u"c@x.se"_s), {{u"ORT"_s, u"Kiruna"_s}});
    // Left out of the list below, so neither its field name nor its value may reach the
    // projection.
    const SavedContact outside = withFields(contact(u"D"_s, u"d@x.se"_s), {{u"Bransch"_s, u"IT"_s}});
    const ContactList list = contactList(u"L"_s, {first.id, second.id, third.id});

    const ContactViewProjection projection =
        makeContactViewProjection({first, second, third, outside}, list, {}, byNameAscending);
    // A name with only empty values counts; a non-member's field does not.
    EXPECT_EQ(projection.knownFieldNames, (QStringList{u"Avdelning"_s, u"Ort"_s}));
    const auto &values = projection.normalizedFieldValuesByContactID;
    // Lookups use the normalized name, here in lower case and trimmed. That is how "ort" finds the
    // value that the second contact stored under "ort ".
    EXPECT_EQ(normalizedFieldValue(second.id, u"ort"_s, values), u"Umeå"_s);
    EXPECT_EQ(normalizedFieldValue(third.id, u"ort"_s, values), u"Kiruna"_s);
    // A contact without the field gives an empty string, not an error. The next line expects the
    // same for a contact outside the context.
    EXPECT_EQ(normalizedFieldValue(third.id, u"avdelning"_s, values), QString());
    EXPECT_EQ(normalizedFieldValue(outside.id, u"bransch"_s, values), QString());
}

TEST_F(ContactViewProjectionTest, AContactKeepsItsFirstValueOfANameAndAListedTwiceContactItsOwnValues)
{
    // The map orders "Ort" before "ort ": the contact's first spelling gives its value.
    const SavedContact twice =
        withFields(contact(u"A"_s, u"a@x.se"_s), {{u"ort "_s, u"Umeå"_s}, {u"Ort"_s, u"Lund"_s}});
    const SavedContact other = withFields(contact(u"B"_s, u"b@x.se"_s), {{u"Ort"_s, u"Kiruna"_s}});
    // The repeated contact stands on both sides of the other one, so the repeat must neither
    // overwrite nor shift the values belonging to its neighbour.
    const ContactList list = contactList(u"L"_s, {twice.id, other.id, twice.id});

    const ContactViewProjection projection = makeContactViewProjection({twice, other}, list, {}, byNameAscending);
    const auto &values = projection.normalizedFieldValuesByContactID;
    EXPECT_EQ(normalizedFieldValue(twice.id, u"ort"_s, values), u"Lund"_s);
    EXPECT_EQ(normalizedFieldValue(other.id, u"ort"_s, values), u"Kiruna"_s);
    EXPECT_EQ(normalizedFieldValue(other.id, u"bransch"_s, values), QString());
}

TEST_F(ContactViewProjectionTest, AnUpdateOnlyReplacesTheRows)
{
    const SavedContact anna = withFields(contact(u"Anna"_s, u"anna@x.se"_s), {{u"Ort"_s, u"Lund"_s}});
    const SavedContact bo = contact(u"Bo"_s, u"bo@x.se"_s);
    ContactProjectionModel model({anna, bo}, std::nullopt, byNameAscending);
    EXPECT_EQ(projectionNames(model.projection().displayedContacts), (QStringList{u"Anna"_s, u"Bo"_s}));

    // This is a copy, so the update below can't change what the later checks compare against.
    const ContactViewProjection before = model.projection();
    // The needle with its @ sign matches only Bo's address. The rows shrink to one, while the
    // field name known from Anna's "Ort" must remain.
    model.update(u"bo@"_s, byNameAscending);
    EXPECT_EQ(projectionNames(model.projection().displayedContacts), (QStringList{u"Bo"_s}));
    EXPECT_EQ(model.projection().knownFieldNames, before.knownFieldNames);
    EXPECT_EQ(projectionNames(model.projection().contextContacts), projectionNames(before.contextContacts));
    // An empty search lifts the filter, so both contacts return, now in descending order.
    model.update({}, {{ContactSortField::name, false}});
    EXPECT_EQ(projectionNames(model.projection().displayedContacts), (QStringList{u"Bo"_s, u"Anna"_s}));
}

TEST_F(ContactViewProjectionTest, SelectedContactsSkipUnknownIds)
{
    const SavedContact anna = contact(u"Anna"_s, u"anna@x.se"_s);
    const ContactViewProjection projection = makeContactViewProjection({anna}, std::nullopt, {}, {});
    // The random ID has no entry in the lookup and must yield no row, rather than an empty
    // contact.
    EXPECT_EQ(projectionNames(selectedContacts({anna.id, QUuid::createUuid()}, projection.contactsByID)),
              (QStringList{u"Anna"_s}));
    EXPECT_TRUE(selectedContacts({}, projection.contactsByID).isEmpty());
}

TEST(SuppressionCandidatesTest, GivesEachValidSelectedAddressOnceApartFromThoseAlreadySuppressed)
{
    const SavedContact upper = contact(u"A"_s, u"A@x.se "_s);
    const SavedContact lower = contact(u"B"_s, u"a@x.se"_s);
    const SavedContact invalid = contact(u"C"_s, u"inte en adress"_s);
    const SavedContact empty = contact(u"D"_s, QString());
    const SavedContact known = contact(u"E"_s, u"stopp@x.se"_s);
    const SavedContact unselected = contact(u"F"_s, u"f@x.se"_s);
    const QList<SavedContact> contacts{upper, lower, invalid, empty, known, unselected};
    const QSet<QUuid> selected{upper.id, lower.id, invalid.id, empty.id, known.id};

    const SuppressionCandidates candidates = suppressionCandidateEmails(contacts, selected, {u"stopp@x.se"_s});
    EXPECT_EQ(candidates.toAdd, (QStringList{u"a@x.se"_s}));
    EXPECT_EQ(candidates.alreadySuppressed, (QStringList{u"stopp@x.se"_s}));
    EXPECT_EQ(suppressionCandidateEmails(contacts, {}, {}), SuppressionCandidates{});
}

TEST(ContactSortSettingsTest, ReadsTheStoredSortAndWritesItBack)
{
    // An empty QVariant stands for a key that was not stored. The last row matters because
    // QVariant converts the number 0 to false, whereas the setting must fall back to ascending.
    const struct
    {
        const char *name;
        QVariant field;
        QVariant ascending;
        ContactSortComparator expected;
    } rows[] = {
        {"nothing stored", {}, {}, {ContactSortField::name, true}},
        {"email descending", u"email"_s, false, {ContactSortField::email, false}},
        {"capitals mean the name", u"Email"_s, true, {ContactSortField::name, true}},
        {"file form of false", u"email"_s, u"false"_s, {ContactSortField::email, false}},
        {"not a Boolean means ascending", u"name"_s, u"kanske"_s, {ContactSortField::name, true}},
        {"a number is no Boolean either", u"name"_s, 0, {ContactSortField::name, true}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new store for each row keeps values written by one case from filling in for keys that
        // the next case leaves out.
        const std::shared_ptr<SettingsStore> defaults = SettingsStore::inMemory();
        if (row.field.isValid())
            defaults->setValue(QString::fromLatin1(contactSortFieldKey), row.field);
        if (row.ascending.isValid())
            defaults->setValue(QString::fromLatin1(contactSortAscendingKey), row.ascending);
        EXPECT_EQ(contactSortOrderFromDefaults(*defaults), ContactSortOrder{row.expected});
    }

    const std::shared_ptr<SettingsStore> defaults = SettingsStore::inMemory();
    // Only the first comparator is stored: two go in, and reading back gives email descending
    // alone.
    storeContactSortOrder(*defaults, {{ContactSortField::email, false}, {ContactSortField::name, true}});
    EXPECT_EQ(defaults->value(QString::fromLatin1(contactSortFieldKey)), QVariant(u"email"_s));
    EXPECT_EQ(defaults->value(QString::fromLatin1(contactSortAscendingKey)), QVariant(false));
    EXPECT_EQ(contactSortOrderFromDefaults(*defaults), (ContactSortOrder{{ContactSortField::email, false}}));
    storeContactSortOrder(*defaults, {});
    EXPECT_EQ(defaults->value(QString::fromLatin1(contactSortFieldKey)), QVariant(u"email"_s))
        << "an empty order writes nothing";
}

// Over a large context the missing parts are made on a pool thread: the rows stay as they are
// until the parts are in, a register change meanwhile drops parts made for the old context, and
// the rows end as a fresh build's.
TEST_F(ContactViewProjectionTest, PartsMadeInTheBackgroundEndAsAFreshBuild)
{
    // The names include a pair differing only in case and two numbers of different length, so ties
    // and digit order are covered by the comparison with a fresh build.
    QList<SavedContact> contacts;
    for (const QString &name : {u"Örjan"_s, u"anna"_s, u"Bo"_s, u"Anna"_s, u"Kund 10"_s, u"Kund 2"_s})
        contacts.append(contact(name, name.toLower().remove(u' ') + u"@x.se"_s));
    ContactProjectionModel model(contacts, std::nullopt, {});
    // Work handed to the gate's runner waits while the gate is held, which lets the test look at
    // the model in the middle of a preparation.
    ImportWorkGate gate;
    gate.hold();
    model.setBackgroundRunner(gate.runner());
    // With a threshold of zero, even six contacts count as a large context and take the background
    // path.
    model.setBackgroundContextSize(0);

    model.update({}, byNameAscending);
    EXPECT_TRUE(model.isPreparing());
    EXPECT_EQ(projectionNames(model.projection().displayedContacts), projectionNames(contacts));
    gate.releaseAll();
    EXPECT_FALSE(model.isPreparing());
    EXPECT_EQ(
        projectionNames(model.projection().displayedContacts),
        projectionNames(makeContactViewProjection(contacts, std::nullopt, {}, byNameAscending).displayedContacts));

    // A search waits for the search texts; an import meanwhile makes them again for the new rows.
    gate.hold();
    // The rows are already sorted by name, so what is missing now is the search texts. Until they
    // are in, all six rows stay, also those that don't match "an".
    model.update(u"an"_s, byNameAscending);
    EXPECT_TRUE(model.isPreparing());
    EXPECT_EQ(model.projection().displayedContacts.size(), contacts.size());
    // Keeps the six contacts as they were, since the expected rows before the release must not
    // include the two appended next.
    const QList<SavedContact> before = contacts;
    contacts.append(contact(u"Johan"_s, u"johan@x.se"_s));
    contacts.append(contact(u"Annika"_s, u"annika@x.se"_s));
    // Indices 6 and 7 are the contacts just appended after the original six. The search and the
    // order are passed again, so the rows made later reflect both them and the new register.
    model.follow(contacts, std::nullopt, {.inserted = {contacts.at(6).id, contacts.at(7).id}}, u"an"_s,
                 byNameAscending);
    // The rows shown stay until the parts for the new rows are in.
    EXPECT_EQ(projectionNames(model.projection().displayedContacts),
              projectionNames(makeContactViewProjection(before, std::nullopt, {}, byNameAscending).displayedContacts));
    // Once released, the rows must cover the new contacts as well: both "Johan" and "Annika"
    // contain "an" and belong in the result.
    gate.releaseAll();
    EXPECT_FALSE(model.isPreparing());
    EXPECT_EQ(
        projectionNames(model.projection().displayedContacts),
        projectionNames(makeContactViewProjection(contacts, std::nullopt, u"an"_s, byNameAscending).displayedContacts));
}

} // namespace
