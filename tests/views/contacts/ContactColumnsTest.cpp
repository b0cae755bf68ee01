/*
 * Checks which optional columns the contact table shows, in which order, and where that choice is
 * kept: as JSON text in m_defaults for all contacts, in the library document for one list. The
 * fixture builds the models with all contacts or one list selected. The tests then edit through
 * ContactColumnsModel and read back both the model and the store. The last test calls the
 * ContactColumnRules functions directly, without a fixture.
 */
#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "store/ContactLibraryDocument.h"
#include "store/CustomFieldManagementError.h"
#include "views/contacts/ContactColumnRules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = CustomFieldManagementError::Kind;

// The order counts, because the tests compare whole lists.
const QStringList defaultColumns{u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s};

// Turns the exception into a value that a test can compare. An empty result means the name was
// accepted, and then the column has been added to the model. An exception of another type is not
// caught and fails the test.
std::optional<Kind> additionError(ContactColumnsModel &model, const QString &name)
{
    try {
        model.addVisibleField(name);
    } catch (const CustomFieldManagementError &error) {
        return error.kind();
    }
    return std::nullopt;
}

class ContactColumnsTest : public ContactLibraryFixture
{
protected:
    std::unique_ptr<ContactLibraryModels> makeModel(const std::optional<QUuid> &listID = std::nullopt)
    {
        auto model = makeModels();
        model->selection().selectList(listID);
        return model;
    }

    // Reads the raw setting past the model. An invalid QVariant means nothing has been written,
    // which differs from a stored "[]".
    QVariant stored() const
    {
        return m_defaults->value(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey));
    }
};

TEST_F(ContactColumnsTest, AllContactsStartWithTheDefaultsAndStoreEveryChangeAsJson)
{
    auto model = makeModel();
    EXPECT_EQ(model->columns().visibleOptionalColumnNames(), defaultColumns);
    EXPECT_EQ(model->columns().fieldsContextName(), u"Alla kontakter"_s);
    // Removing the last column must leave "[]" behind and not clear the key, since a missing key
    // brings the defaults back.
    for (const QString &name : defaultColumns)
        model->columns().removeVisibleField(name);
    EXPECT_EQ(stored(), QVariant(u"[]"_s));
    EXPECT_TRUE(model->columns().visibleOptionalColumnNames().isEmpty()) << "an empty stored array means no columns";

    // The surrounding spaces are cut before the name is kept, and the duplicate check below
    // ignores case.
    model->columns().addVisibleField(u" Ort "_s);
    EXPECT_EQ(model->columns().visibleOptionalColumnNames(), QStringList{u"Ort"_s});
    EXPECT_EQ(additionError(model->columns(), u"ort"_s), Kind::duplicateName);
    // A title of a standard field in another language is that field.
    model->columns().addVisibleField(u"Company"_s);
    EXPECT_EQ(model->columns().visibleOptionalColumnNames(), (QStringList{u"Ort"_s, u"Företag"_s}));
    // Index 1 goes before index 0, so Ort, Företag becomes Företag, Ort, and the move is stored
    // like any other change.
    model->columns().moveVisibleFields({1}, 0);
    EXPECT_EQ(stored(), QVariant(u"[\"Företag\",\"Ort\"]"_s));
}

TEST_F(ContactColumnsTest, RefusesNamesInOrder)
{
    auto model = makeModel();
    const struct
    {
        const char *name;
        QString field;
        Kind kind;
    } rows[] = {
        {"empty", u""_s, Kind::emptyName},
        {"blank", u"  "_s, Kind::emptyName},
        {"a brace before a reserved name", u"{namn}"_s, Kind::invalidCharacters},
        {"a brace", u"a{b"_s, Kind::invalidCharacters},
        {"the address column", u"E-post"_s, Kind::reservedName},
        {"its English name in capitals", u"EMAIL"_s, Kind::reservedName},
        {"the name column", u"Namn"_s, Kind::reservedName},
        {"a default column", u"företag"_s, Kind::duplicateName},
    };
    // The rows share one model, which works because a refused name changes nothing; an accepted
    // one would disturb the rows after it.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(additionError(model->columns(), row.field), row.kind);
    }
    EXPECT_EQ(model->columns().visibleOptionalColumnNames(), defaultColumns);
    EXPECT_FALSE(stored().isValid()) << "a refused name stores nothing";
}

TEST_F(ContactColumnsTest, AStoredTextThatIsNoArrayOfNamesShowsTheDefaultsAndIsKept)
{
    // The texts fail at different steps: one is no JSON, one is an object, one is an array of
    // numbers. Reading falls back to the defaults without writing them over the stored text.
    for (const QString &text : {u"nej"_s, u"{\"a\":1}"_s, u"[1,2]"_s, u""_s}) {
        SCOPED_TRACE(text.toStdString());
        m_defaults->setValue(QString::fromLatin1(ContactColumnRules::allContactsVisibleColumnsKey), text);
        EXPECT_EQ(makeModel()->columns().visibleOptionalColumnNames(), defaultColumns);
        EXPECT_EQ(stored(), QVariant(text));
    }
}

TEST_F(ContactColumnsTest, AListKeepsItsOwnColumnsInTheStore)
{
    const ContactList old = addList(u"Mässa"_s, {}, {u"Ort"_s});
    auto model = makeModel(old.id);
    QSignalSpy changes(&model->columns(), &ContactColumnsModel::columnsChanged);
    // The two escapes are Unicode direction isolates, which keep a right-to-left list name from
    // reordering the quotation marks around it.
    EXPECT_EQ(model->columns().fieldsContextName(), u"“\u2068Mässa\u2069”"_s);
    EXPECT_EQ(model->columns().visibleOptionalColumnNames(),
              (QStringList{u"Företag"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Ort"_s}));
    // The new column lands last, at index 4 after the four above, and is then moved to the front.
    // That makes two edits and two signals.
    model->columns().addVisibleField(u"Titel"_s);
    model->columns().moveVisibleFields({4}, 0);
    EXPECT_EQ(lists().at(0).visibleOptionalColumnNames.value_or(QStringList()).first(), u"Titel"_s);
    EXPECT_EQ(changes.size(), 2);
    // What another list shows, or a member of this one, changes none of its columns.
    const QUuid other = library().createList(u"Höst"_s);
    library().addListField(u"Avdelning"_s, other);
    library().addToList({addContact(u"Anna"_s, u"anna@x.se"_s).id}, old.id);
    EXPECT_EQ(changes.size(), 2);
    // Its new name is the sheet's context.
    library().renameList(old.id, u"Vårmässa"_s);
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(model->columns().fieldsContextName(), u"“\u2068Vårmässa\u2069”"_s);
    EXPECT_EQ(additionError(model->columns(), u"titel"_s), Kind::duplicateName);
    model->columns().removeVisibleField(u"Titel"_s);
    EXPECT_FALSE(model->columns().visibleOptionalColumnNames().contains(u"Titel"_s));
    EXPECT_FALSE(stored().isValid()) << "the columns of all contacts stay as they were";

    // A list the store makes shows no optional columns.
    const QUuid made = library().createList(u"Ny"_s);
    // Changing the selection is enough for the same model to show another list's columns.
    model->selection().selectList(made);
    EXPECT_TRUE(model->columns().visibleOptionalColumnNames().isEmpty());
}

TEST(ContactColumnRulesTest, SuggestsStandardThenKnownFieldsNotShownYet)
{
    // Företag and Ort are left out as already shown, the latter in spite of its case. The known
    // field "titel" is the standard Titel, so it is offered once, in the standard position.
    EXPECT_EQ(ContactColumnRules::suggestedFieldNames({u"Företag"_s, u"ort"_s}, {u"Ort"_s, u"Avdelning"_s, u"titel"_s}),
              (QStringList{u"Förnamn"_s, u"Efternamn"_s, u"Titel"_s, u"Kundnummer"_s, u"Avsändare"_s, u"Avdelning"_s}));
    // The target index counts positions before the move. Taking a and c out of a, b, c, d and
    // placing them at 4, past the end, gives b, d, a, c, with the moved names in their old order.
    EXPECT_EQ(ContactColumnRules::withColumnsMoved({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, {0, 2}, 4),
              (QStringList{u"b"_s, u"d"_s, u"a"_s, u"c"_s}));
    EXPECT_EQ(ContactColumnRules::withColumnsMoved({u"a"_s, u"b"_s, u"c"_s}, {2}, 0),
              (QStringList{u"c"_s, u"a"_s, u"b"_s}));
}

} // namespace
