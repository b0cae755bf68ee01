/*
 * Checks incremental updating against a full rebuild: a live projection receives a change to the
 * register, a second one is built from the register after it, and the two must agree. Each case
 * gives a search, a sort, whether a list is shown, and a function that makes the change. The one
 * parameterised test seeds six contacts, warms up the live model's orders and search texts, runs
 * the change and compares row order, field names and lookups. The models must exist before the
 * change, and the fresh projection must be built after it, or there would be nothing to compare.
 */
#include "ContactLibraryFixture.h"
#include "support/SwedishLocale.h"

#include "store/ContactLibraryDocument.h"
#include "views/contacts/ContactProjectionModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

// The library's projection follows the register's changes in place (an import adds rows, an edit
// changes one) instead of building itself again. Whatever the change, the search and the sort,
// it must end exactly as a projection built afresh over the register of that moment.

namespace {

// The members have defaults so that a case names just what sets it apart. Designated initialisers
// must follow the order of declaration, so a new member has to be placed with that in mind.
struct FollowCase
{
    // Also becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores and needs each name to be unique.
    const char *name;
    // The list "Kunder" is shown instead of the whole register.
    bool inList = false;
    QString search{};
    // The flag is true for ascending. Further entries break the ties left by the ones before them.
    ContactSortOrder sort{{ContactSortField::name, true}};
    // Receives the seeded contacts in seeding order, so a case can pick one by index, and the id
    // of "Kunder" whether or not that list is shown.
    std::function<void(ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &listID)>
        change;
};

Recipient importRow(const QString &name, const QString &email, const QString &town = {})
{
    Recipient recipient;
    recipient.name = name;
    recipient.email = email;
    // The value comes first and the field's name second. With no town the recipient gets no "Ort"
    // field at all, rather than an empty one.
    if (!town.isEmpty())
        recipient.setFieldValue(town, u"Ort"_s);
    return recipient;
}

// Works on its own copy and leaves the id and the fields as they were, so the update lands on the
// same contact and the case changes nothing but name and address.
SavedContact editedContact(SavedContact contact, const QString &name, const QString &email)
{
    contact.name = name;
    contact.email = email;
    return contact;
}

// Keeps the order of the rows, so comparing two results catches a misplaced row as well as a
// missing one.
QList<QUuid> rowIDs(const ContactRows &rows)
{
    QList<QUuid> result;
    for (const SavedContact &contact : rows)
        result.append(contact.id);
    return result;
}

// A static inside the function is built at the first call, which makes it ready when the suite is
// registered during start-up, before main runs.
const QList<FollowCase> &followCases()
{
    static const QList<FollowCase> cases{
        {.name = "ImportAddsAndUpdates",
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &, const QUuid &) {
                 document.mergeImport({importRow(u"Östen"_s, u"osten@x.se"_s, u"Umeå"_s),
                                       importRow(u"anna"_s, u"ny.anna@x.se"_s),
                                       importRow(u"Bo Bengtsson"_s, u"bo@x.se"_s, u"Lund"_s)},
                                      {u"Ort"_s}, std::nullopt);
             }},
        {.name = "ImportIntoTheShownList",
         .inList = true,
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &, const QUuid &listID) {
                 // The import is aimed at the list on screen, so the rows of the list have to
                 // follow as well as the register.
                 document.mergeImport(
                     {importRow(u"Cilla"_s, u"cilla@x.se"_s), importRow(u"Åke"_s, u"ake@x.se"_s, u"Kiruna"_s)},
                     {u"Ort"_s}, listID);
             }},
        {.name = "ImportWhileSearching",
         .search = u"an"_s,
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &, const QUuid &) {
                 // "Johan" contains "an" while neither Bertil nor his address does, so one of the
                 // two new contacts belongs in the rows and the other must stay hidden.
                 document.mergeImport(
                     {importRow(u"Johan"_s, u"johan@x.se"_s), importRow(u"Bertil"_s, u"bertil@x.se"_s)}, {},
                     std::nullopt);
             }},
        {.name = "ImportWithANewFieldName",
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &, const QUuid &) {
                 // The seeded contacts know just "Ort", so "Bransch" has to be added to the known
                 // field names.
                 Recipient withField = importRow(u"Dora"_s, u"dora@x.se"_s);
                 withField.setFieldValue(u"IT"_s, u"Bransch"_s);
                 document.mergeImport({withField}, {u"Bransch"_s}, std::nullopt);
             }},
        {.name = "EditMovesTheContactInTheOrder",
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 // Anna goes from the front to the very end: in Swedish order Ö is the last
                 // letter, after the Å of Åsa.
                 document.updateContact(editedContact(seeded.at(0), u"Örjan"_s, u"orjan@x.se"_s));
             }},
        {.name = "EditUnderADescendingSortByAddress",
         .sort = {{ContactSortField::email, false}},
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 document.updateContact(editedContact(seeded.at(2), seeded.at(2).name, u"aaa@x.se"_s));
             }},
        {.name = "EditOutOfTheSearch",
         .search = u"bo"_s,
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 // Neither the new name nor the new address contains "bo", so the one matching row
                 // has to leave the result.
                 document.updateContact(editedContact(seeded.at(1), u"Karl"_s, u"karl@x.se"_s));
             }},
        {.name = "EditDropsAFieldName",
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 // The contact at index 3 is the sole holder of a field among those seeded.
                 // Clearing it must take "Ort" out of the known field names.
                 SavedContact withoutField = seeded.at(3);
                 withoutField.fields.clear();
                 document.updateContact(withoutField);
             }},
        {.name = "EditWithTiesBrokenByAddress",
         .sort = {{ContactSortField::name, true}, {ContactSortField::email, false}},
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 document.updateContact(editedContact(seeded.at(4), u"ANNA"_s, u"zeta@x.se"_s));
             }},
        {.name = "Delete",
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 // Takes away the holder of "Ort" too, so a deletion also has to shrink the known
                 // field names.
                 document.deleteContacts({seeded.at(1).id, seeded.at(3).id});
             }},
        {.name = "DeleteThenUndo",
         .inList = true,
         .change =
             [](ContactLibraryDocument &document, const QList<SavedContact> &seeded, const QUuid &) {
                 // What the deletion returns is exactly what the restoration needs. Both contacts
                 // are members of the shown list, so their membership must come back with them.
                 document.restoreDeletedContacts(document.deleteContacts({seeded.at(0).id, seeded.at(4).id}));
             }},
        {.name = "BlankContactIntoTheList",
         .inList = true,
         .search = u""_s,
         .sort = {{ContactSortField::email, true}},
         .change = [](ContactLibraryDocument &document, const QList<SavedContact> &,
                      const QUuid &listID) { document.addBlankContactToList(listID); }},
        {.name = "MembersLeaveTheList",
         .inList = true,
         .change = [](ContactLibraryDocument &document, const QList<SavedContact> &seeded,
                      const QUuid &listID) { document.removeFromList({seeded.at(0).id}, listID); }},
    };
    return cases;
}

class ContactProjectionFollowTest : public ContactLibraryFixture, public ::testing::WithParamInterface<FollowCase>
{
protected:
    ContactProjectionFollowTest() { m_clock.setAutoAdvance(false); }

    // Held for the whole test, so the live projection and the fresh one compare names under the
    // same language rules.
    SwedishLocale m_swedish;
};

TEST_P(ContactProjectionFollowTest, EndsAsAFreshBuild)
{
    const FollowCase &test = GetParam();
    // Chosen to strain the ordering: a name twice in different letter case, an Å, and "Kund 10"
    // beside "Kund 2", whose order depends on how digits are compared.
    QList<SavedContact> seeded;
    for (const auto &[name, email] : QList<std::pair<QString, QString>>{{u"Anna"_s, u"anna@x.se"_s},
                                                                        {u"Bo"_s, u"bo@x.se"_s},
                                                                        {u"Åsa"_s, u"asa@x.se"_s},
                                                                        {u"Kund 10"_s, u"k10@x.se"_s},
                                                                        {u"anna"_s, u"anna2@x.se"_s},
                                                                        {u"Kund 2"_s, u"k2@x.se"_s}})
        seeded.append(addContact(name, email));
    // Changed in the local copy first and then stored, so that the copies handed to the cases
    // agree with the register.
    seeded[3].fields = {{u"Ort"_s, u"Malmö"_s}};
    library().updateContact(seeded.at(3));
    // The members are listed in another order than they were seeded in, so a projection that
    // relies on one order in place of the other shows up.
    const ContactList list = addList(u"Kunder"_s, {seeded.at(4).id, seeded.at(0).id, seeded.at(3).id});
    if (test.inList)
        m_selection = list.id;

    // Built after the selection is set and before the change, so the models start on the right
    // list and are alive to follow what happens next.
    auto models = makeModels();
    ContactSearchModel &search = models->search();
    search.setSortOrder(test.sort);
    search.setSearchText(test.search);
    m_clock.advance(1);
    // Both fields' orders and the search texts are worked out before the change, so that the
    // change has them to follow.
    search.setSortOrder({{ContactSortField::email, true}});
    search.setSortOrder(test.sort);
    // A passing search for another text makes the return to the case's own text a real change,
    // with its own pause, and not a repeat of the current value.
    search.setSearchText(u"x"_s);
    m_clock.advance(1);
    search.setSearchText(test.search);
    m_clock.advance(1);

    test.change(library(), seeded, list.id);

    // Built from the register as it is now, with the same list, search and sort as the live one.
    // It has seen no change happen, which makes it the yardstick.
    ContactProjectionModel fresh(library().contacts(), models->selection().selectedList(), test.sort);
    fresh.update(test.search, test.sort);
    const ContactViewProjection &followed = search.projection();
    const ContactViewProjection &expected = fresh.projection();
    EXPECT_EQ(rowIDs(followed.displayedContacts), rowIDs(expected.displayedContacts));
    EXPECT_EQ(rowIDs(followed.contextContacts), rowIDs(expected.contextContacts));
    EXPECT_EQ(followed.knownFieldNames, expected.knownFieldNames);
    EXPECT_EQ(followed.hasContactsAvailableToAdd, expected.hasContactsAvailableToAdd);
    EXPECT_EQ(followed.contactsByID.size(), expected.contactsByID.size());
    // Goes through the contacts of the whole context and not just the displayed ones, so stale
    // values of contacts hidden by the search are caught too. The field is looked up as "ort",
    // since the keys are normalised to lower case.
    for (const SavedContact &contact : expected.contextContacts) {
        SCOPED_TRACE(contact.name.toStdString());
        EXPECT_EQ(followed.normalizedFieldValuesByContactID.value(contact.id, u"ort"_s),
                  expected.normalizedFieldValuesByContactID.value(contact.id, u"ort"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ContactProjectionFollowTest, ::testing::ValuesIn(followCases()),
                         [](const ::testing::TestParamInfo<FollowCase> &info) { return info.param.name; });

} // namespace
