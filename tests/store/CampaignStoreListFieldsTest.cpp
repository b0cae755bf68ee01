/*
 * Checks which fields a contact list accepts, how its visible columns follow, and which changes
 * are refused. The tests seed a single list, call addListField, removeListField or
 * setListVisibleColumns, and compare the stored list with the expected one. Refused additions
 * arrive as exceptions that addField turns into values, while a refused column order is dropped
 * without an error. Visible columns have two forms: an absent value means that the default columns
 * apply, and a stored list replaces them, even when it is empty.
 */
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"

#include "store/CustomFieldManagementError.h"

#include <optional>
#include <vector>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using ErrorKind = CustomFieldManagementError::Kind;
using Columns = std::optional<QStringList>;

class ListFieldsTest : public StoreFixture
{
protected:
    ListFieldsTest()
        : StoreFixture(Timestamp(800000000.0))
    {}

    // The only list from now on: "Kunder", with the fields and columns given.
    ContactList makeList(const QStringList &customFields, const Columns &visible)
    {
        ContactList list = contactList(u"Kunder"_s, {}, customFields);
        list.visibleOptionalColumnNames = visible;
        seedLists({list});
        return list;
    }

    // Returns the kind of the refusal, or no value when nothing was thrown. No value is not proof
    // that a field was added: an unknown list gives it too. Other exceptions pass through and fail
    // the test.
    std::optional<ErrorKind> addField(const QString &name, const QUuid &listID)
    {
        try {
            m_store->contactRegister().addListField(name, listID);
        } catch (const CustomFieldManagementError &error) {
            return error.kind();
        }
        return std::nullopt;
    }
};

enum class Op { add, remove };

struct FieldCase
{
    const char *name;
    QStringList customBefore;
    Columns visibleBefore;
    Op op;
    QString field;
    std::optional<ErrorKind> error;
    QStringList customAfter;
    Columns visibleAfter;
};

// No stored choice: the list shows Företag, Kundnummer and Avsändare, followed by its custom
// fields.
const Columns absent = std::nullopt;
// A stored choice of no columns, which is different from absent. Adding Ort here has to write the
// column down, while with absent it follows by itself.
const Columns freshList = QStringList();

} // namespace

TEST_F(ListFieldsTest, AddingAndRemovingFieldsChangesOnlyTheList)
{
    // Names are compared without regard to case, and foretag also finds Företag. Showing a
    // standard field again adds its standard name to the columns and nothing to customFieldNames.
    // Hiding a column turns absent into a stored list: with the custom field Ort, the columns are
    // Företag, Kundnummer, Avsändare and Ort, and removing företag leaves Kundnummer, Avsändare
    // and Ort.
    const std::vector<FieldCase> cases = {
        {"blank name", {}, absent, Op::add, u"  \n"_s, ErrorKind::emptyName, {}, absent},
        {"token braces", {}, absent, Op::add, u"{{Ort}}"_s, ErrorKind::invalidCharacters, {}, absent},
        {"a closing brace alone", {}, absent, Op::add, u"Ort}"_s, ErrorKind::invalidCharacters, {}, absent},
        {"address column", {}, absent, Op::add, u"E-post"_s, ErrorKind::reservedName, {}, absent},
        {"mail column", {}, absent, Op::add, u"Mejl"_s, ErrorKind::reservedName, {}, absent},
        {"name column in capitals", {}, absent, Op::add, u"NAMN"_s, ErrorKind::reservedName, {}, absent},
        {"sender address is refused as a custom field",
         {},
         absent,
         Op::add,
         u"AVSANDARADRESS"_s,
         ErrorKind::reservedName,
         {},
         absent},
        {"trimmed and added; default columns stay absent",
         {},
         absent,
         Op::add,
         u" Ort "_s,
         std::nullopt,
         {u"Ort"_s},
         absent},
        {"same field in other case",
         {u"Ort"_s},
         absent,
         Op::add,
         u"ORT"_s,
         ErrorKind::duplicateName,
         {u"Ort"_s},
         absent},
        {"company is among the default columns",
         {},
         absent,
         Op::add,
         u"Företag"_s,
         ErrorKind::duplicateName,
         {},
         absent},
        {"a fresh list shows the new field alone",
         {},
         freshList,
         Op::add,
         u"Ort"_s,
         std::nullopt,
         {u"Ort"_s},
         QStringList{u"Ort"_s}},
        {"company shown again at the end",
         {},
         QStringList{u"Kundnummer"_s},
         Op::add,
         u"foretag"_s,
         std::nullopt,
         {},
         QStringList{u"Kundnummer"_s, u"Företag"_s}},
        {"a title of a standard field is the standard field",
         {},
         freshList,
         Op::add,
         u"Company"_s,
         std::nullopt,
         {},
         QStringList{u"Företag"_s}},
        {"hiding company stores the default columns without it",
         {u"Ort"_s},
         absent,
         Op::remove,
         u"företag"_s,
         std::nullopt,
         {u"Ort"_s},
         QStringList{u"Kundnummer"_s, u"Avsändare"_s, u"Ort"_s}},
        {"hiding the customer number column",
         {},
         absent,
         Op::remove,
         u"Kundnummer"_s,
         std::nullopt,
         {},
         QStringList{u"Företag"_s, u"Avsändare"_s}},
        {"removing a custom field in any case",
         {u"Ort"_s, u"Region"_s},
         absent,
         Op::remove,
         u"ORT"_s,
         std::nullopt,
         {u"Region"_s},
         QStringList{u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Region"_s}},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ContactList before = makeList(c.customBefore, c.visibleBefore);
        std::optional<ErrorKind> error;
        // Only adding can be refused here; a removal leaves error without a value, which is what
        // its cases expect.
        if (c.op == Op::add)
            error = addField(c.field, before.id);
        else
            m_store->contactRegister().removeListField(c.field, before.id);

        EXPECT_EQ(error, c.error);
        const ContactList &after = lists().first();
        EXPECT_EQ(after.customFieldNames, c.customAfter);
        EXPECT_EQ(after.visibleOptionalColumnNames, c.visibleAfter);
        // A refused name may neither date the list nor ask for a save.
        EXPECT_EQ(after.updatedAt, c.error ? before.updatedAt : m_clock.now());
        EXPECT_EQ(takeSaveRequest(), c.error ? Saving::none : Saving::atOnce);
    }
}

TEST_F(ListFieldsTest, AnUnknownListIsNoErrorOnceTheNamePassedTheFirstChecks)
{
    // The order of the checks shows here. Blank names, braces and e-post are refused before the
    // list is looked up. Avsändaradress is refused for a known list in the test above, but gives
    // no error here, so that check comes after the lookup.
    const std::vector<std::pair<QString, std::optional<ErrorKind>>> cases = {
        {u" "_s, ErrorKind::emptyName},
        {u"{Ort"_s, ErrorKind::invalidCharacters},
        {u"e-post"_s, ErrorKind::reservedName},
        {u"Avsändaradress"_s, std::nullopt},
        {u"Ort"_s, std::nullopt},
    };
    const ContactList list = makeList({}, absent);
    for (const auto &[name, error] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(addField(name, QUuid::createUuid()), error);
        m_store->contactRegister().removeListField(name, QUuid::createUuid());
        m_store->contactRegister().setListVisibleColumns({}, QUuid::createUuid());
        EXPECT_EQ(lists().first(), list);
        EXPECT_EQ(takeSaveRequest(), Saving::none);
    }
}

TEST_F(ListFieldsTest, ErrorsDescribeThemselvesInSwedish)
{
    const std::vector<std::pair<ErrorKind, QString>> cases = {
        {ErrorKind::emptyName, u"Skriv ett namn på fältet."_s},
        {ErrorKind::reservedName, u"Det namnet används redan av ett standardfält."_s},
        {ErrorKind::duplicateName, u"Ett fält med samma namn finns redan."_s},
        {ErrorKind::invalidCharacters, u"Fältnamnet får inte innehålla klamrar."_s},
    };
    for (const auto &[kind, text] : cases)
        EXPECT_EQ(CustomFieldManagementError(kind).description(), text);
}

TEST_F(ListFieldsTest, HiddenCompanyComesBackAtTheEndAndRemovedFieldsKeepTheirValues)
{
    const QUuid listID = makeList({u"Ort"_s}, absent).id;
    SavedContact contact = addContact(u"Anna"_s, u"anna@firma.se"_s);
    // contact is a local copy; the register gets the value through seedContacts, and the copy then
    // serves as the expected record.
    contact.fields.insert(u"Ort"_s, u"Lund"_s);
    seedContacts({contact});

    // Hiding stores Kundnummer, Avsändare and Ort, and showing Företag again appends it, so its
    // first place is lost.
    m_store->contactRegister().removeListField(u"Företag"_s, listID);
    ASSERT_EQ(addField(u"Företag"_s, listID), std::nullopt);
    EXPECT_EQ(lists().first().visibleOptionalColumnNames,
              Columns(QStringList{u"Kundnummer"_s, u"Avsändare"_s, u"Ort"_s, u"Företag"_s}));

    m_store->contactRegister().removeListField(u"Ort"_s, listID);
    EXPECT_EQ(contacts(), QList<SavedContact>{contact});
    // The list takes the new spelling ort, while the contact still holds the value under Ort.
    // fieldValue finds it across the difference in case, so Lund shows up again.
    ASSERT_EQ(addField(u"ort"_s, listID), std::nullopt);
    EXPECT_EQ(lists().first().customFieldNames, QStringList{u"ort"_s});
    EXPECT_EQ(contacts().first().fieldValue(u"ort"_s), u"Lund"_s);
}

TEST_F(ListFieldsTest, ReorderingAcceptsOnlyTheCurrentColumns)
{
    struct Case
    {
        const char *name;
        QStringList names;
        bool accepted;
    };
    // The names must be the current columns, each once, compared without case. The list has four
    // columns, so ORT beside Ort makes five names and is refused. An accepted order is stored in
    // the spelling passed in, so företag stays in lower case.
    const std::vector<Case> cases = {
        {"new order, other spelling", {u"Ort"_s, u"företag"_s, u"Kundnummer"_s, u"Avsändare"_s}, true},
        {"same order is still stored", {u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Ort"_s}, true},
        {"a column twice", {u"Ort"_s, u"ORT"_s, u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s}, false},
        {"a column left out", {u"Ort"_s, u"Företag"_s, u"Kundnummer"_s}, false},
        {"a column added", {u"Ort"_s, u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Region"_s}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with absent columns. Passing the order they already have still turns
        // absent into a stored list.
        const ContactList before = makeList({u"Ort"_s}, absent);
        m_store->contactRegister().setListVisibleColumns(c.names, before.id);
        EXPECT_EQ(lists().first().visibleOptionalColumnNames, c.accepted ? Columns(c.names) : absent);
        EXPECT_EQ(takeSaveRequest(), c.accepted ? Saving::atOnce : Saving::none);
    }
}
