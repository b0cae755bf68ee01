/*
 * Tests the contact table from its cell data to its column layout, sorting, selection, drags,
 * menus, keys and row buttons. The fixture builds library models over a store and settings, puts a
 * table view on top and sends it real mouse and key events; the results are mostly read back from
 * the library's state, such as its selection, editor request and deletion candidates. Opening the
 * table again on the same settings stands for a new screen, which is how stored widths and order
 * are checked. The sharing of width between columns is also tested alone, without a table.
 */
#include "ContactLibraryFixture.h"
#include "support/RecordBuilders.h"

#include "foundation/SettingsStore.h"
#include "views/contacts/ContactColumnFit.h"
#include "views/contacts/ContactRowActions.h"
#include "views/contacts/ContactSortSettings.h"
#include "views/contacts/ContactTableDelegate.h"
#include "views/contacts/ContactTableView.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using ColumnKind = ContactTableColumn::Kind;

// A library over a real store with its table shown at a chosen width; drags are recorded, not run.
class ContactTableTest : public ContactLibraryFixture
{
protected:
    ContactTableTest() { m_clock.setAutoAdvance(false); }

    // May be called again in the same test. The settings stay, so the new table starts from the
    // widths, order and columns that the last one stored; pointers taken from the old table or its
    // header are dead afterwards.
    void open(int width = 1000)
    {
        // The old table refers to the old models, so it has to go before they are replaced.
        m_table.reset();
        m_library = makeModels();
        m_table = std::make_unique<ContactTableView>(*m_library, *m_defaults);
        // A real drag would run a loop of its own and hold the test until a drop.
        m_table->setDragStarter([this](QWidget *, const ContactDragPayload &payload) { m_drags.append(payload); });
        m_table->resize(width, 400);
        m_table->show();
    }

    // Searches the rows as now displayed, so the answer changes with sorting and searching. A
    // contact that is not shown gives -1.
    int row(const QUuid &id) const
    {
        const ContactTableModel &model = m_table->tableModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.contactAt(row).id == id)
                return row;
        }
        return -1;
    }

    QModelIndex cell(const QUuid &id, ColumnKind kind)
    {
        return m_table->tableModel().index(row(id), m_table->tableModel().columnOfKind(kind));
    }

    // The grip is a part of the name cell, so its place is worked out from that cell's rectangle,
    // in viewport coordinates. The contact's row must be displayed and scrolled into view for the
    // click to land.
    void clickGrip(const QUuid &id, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect grip = ContactTableDelegate::gripRect(m_table->visualRect(cell(id, ColumnKind::name)));
        QTest::mouseClick(m_table->viewport(), Qt::LeftButton, modifiers, grip.center());
    }

    // The caller of makeContextMenu owns the menu here and deletes it after reading. Separators
    // become "-", so the grouping is compared along with the titles.
    QStringList menuTitles(const QSet<QUuid> &ids)
    {
        std::unique_ptr<QMenu> menu(m_table->makeContextMenu(ids));
        QStringList titles;
        for (QAction *action : menu->actions())
            titles.append(action->isSeparator() ? u"-"_s : action->text());
        return titles;
    }

    // Walks the header from left to right and maps each position back to the model's column,
    // because moving a section changes its visual index but not its logical one. The actions
    // column has an empty ID, which is why expected lists end in QString().
    QStringList columnIDs() const
    {
        QStringList ids;
        const QHeaderView *header = m_table->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual)
            ids.append(m_table->tableModel().columns().at(header->logicalIndex(visual)).id);
        return ids;
    }

    // The table refers to the library, so it is declared after it and destroyed before it.
    std::unique_ptr<ContactLibraryModels> m_library;
    std::unique_ptr<ContactTableView> m_table;
    QList<ContactDragPayload> m_drags;
};

TEST_F(ContactTableTest, TheModelPassesTheItemModelTesterAndItsCellsReadTheContact)
{
    SavedContact nameless = contact(QString(), QString());
    SavedContact doubtful = contact(u"Bo"_s, u"a@xse"_s);
    doubtful.preferredSenderAddress = u"ab"_s;
    doubtful.company = u"Berg AB"_s;
    doubtful.fields = {{u"Kundnummer"_s, u"17"_s}};
    SavedContact spaces = contact(u"Cai"_s, u"  "_s);
    spaces.preferredSenderAddress = u"  "_s;
    SavedContact listed = contact(u"Dan"_s, u" A@X.se "_s);
    seedContacts({nameless, doubtful, spaces, listed});
    // The stored names become logical columns 2, 3 and 4, after name and address; the fixed
    // numbers below rely on this order.
    m_defaults->setValue(u"kestrelay.allContactsVisibleColumns"_s, u"[\"företag\",\"Avsändare\",\"Kundnummer\"]"_s);
    m_store->suppression().add({u"a@x.se"_s}, SuppressionReason::manual);
    open();
    ContactTableModel &model = m_table->tableModel();
    // Stays in place for the rest of the test, so the signals sent when the suppression list
    // changes are checked as well, and a broken model rule aborts the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The optional columns exist only in the wide layout, so columns 2 to 4 could not be read
    // without it.
    ASSERT_TRUE(m_table->isWide());

    const auto data = [&](const SavedContact &c, int column, int role) {
        return model.index(row(c.id), column).data(role);
    };
    const int name = model.columnOfKind(ColumnKind::name);
    const int email = model.columnOfKind(ColumnKind::email);
    // "företag" is the company, not a field of that name.
    ASSERT_EQ(model.columns().at(2).optionalKind, OptionalCellKind::company);
    // U+2068 and U+2069 isolate the value, so text in another writing direction cannot reorder
    // what stands around it.
    EXPECT_EQ(data(doubtful, 2, Qt::DisplayRole).toString(), u"\u2068Berg AB\u2069"_s);
    EXPECT_EQ(data(doubtful, 4, Qt::DisplayRole).toString(), u"\u206817\u2069"_s);

    // An empty name shows a dash in its cell, while labels such as the drag handle's use the
    // display name "Namnlös kontakt".
    EXPECT_EQ(data(nameless, name, Qt::DisplayRole).toString(), u"—"_s);
    EXPECT_TRUE(data(nameless, name, ContactTableModel::isEmptyValueRole).toBool());
    EXPECT_EQ(data(nameless, name, Qt::AccessibleTextRole).toString(), u"Fullständigt namn, tomt"_s);
    EXPECT_EQ(data(nameless, name, ContactTableModel::displayNameRole).toString(), u"Namnlös kontakt"_s);
    EXPECT_EQ(dragHandleLabel(u"Namnlös kontakt"_s), u"Dra Namnlös kontakt till en annan kontaktlista"_s);

    struct Case
    {
        const char *name;
        SavedContact contact;
        EmailMark mark;
        bool badge;
        bool senderMark;
    };
    const Case cases[] = {
        {"empty-address", nameless, EmailMark::missing, false, false},
        {"no-dot", doubtful, EmailMark::invalid, false, true},
        {"only-spaces", spaces, EmailMark::invalid, false, false},
        {"listed-with-spaces-and-capitals", listed, EmailMark::none, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data(c.contact, email, ContactTableModel::emailMarkRole).toInt(), int(c.mark));
        EXPECT_EQ(data(c.contact, email, ContactTableModel::suppressedRole).toBool(), c.badge);
        EXPECT_EQ(data(c.contact, 3, ContactTableModel::senderMarkRole).toBool(), c.senderMark);
    }
    EXPECT_EQ(emailMarkHelp(EmailMark::missing), u"E-postadress saknas"_s);
    EXPECT_EQ(emailMarkHelp(EmailMark::invalid), u"E-postadressen verkar vara felaktig"_s);
    // The spoken text keeps the address as it was entered, spaces included, and adds the status
    // after it.
    EXPECT_EQ(data(listed, email, Qt::AccessibleTextRole).toString(), u" A@X.se , Status: Skicka inte"_s);

    // The badge goes as soon as the address leaves the list.
    m_store->suppression().remove({u"a@x.se"_s});
    EXPECT_FALSE(data(listed, email, ContactTableModel::suppressedRole).toBool());
}

TEST_F(ContactTableTest, WideFrom860PixelsWithOneColumnPerFieldAndNarrowBelow)
{
    // IDs are made from the name without its case, accents and outer spaces, so "företag " and
    // "Foretag" share one ID and thus one stored width and place.
    EXPECT_EQ(optionalColumnID(u"Företag"_s), u"optional.foretag"_s);
    EXPECT_EQ(optionalColumnID(u"företag "_s), optionalColumnID(u"Foretag"_s));
    EXPECT_EQ(optionalColumnID(u"Företag"_s), optionalColumnID(u"Foretag"_s));

    addContact(u"Anna"_s, u"anna@x.se"_s);
    open(860);
    EXPECT_TRUE(m_table->isWide());
    EXPECT_EQ(columnIDs(),
              (QStringList{u"name"_s, u"email"_s, u"optional.foretag"_s, u"optional.kundnummer"_s,
                           u"optional.avsandare"_s, QString()}));
    EXPECT_EQ(m_table->tableModel().headerData(5, Qt::Horizontal).toString(), u"Åtgärder"_s);
    // The columns' own widths come to 235 + 225 + 3 × 155 + 70 = 995, so 135 pixels have to be
    // given up at 860.
    EXPECT_EQ(m_table->horizontalHeader()->length(), 860) << "narrower than the columns, shrunk to fit";
    EXPECT_TRUE(m_table->horizontalHeader()->actions().isEmpty()) << "no header menu to hide columns";

    // One pixel below the limit the three optional columns go. The name is 220 wide and the
    // actions 70, which leaves 859 - 220 - 70 = 569 for the address.
    m_table->resize(859, 400);
    EXPECT_FALSE(m_table->isWide());
    EXPECT_EQ(columnIDs(), (QStringList{u"name"_s, u"email"_s, QString()}));
    EXPECT_EQ(m_table->horizontalHeader()->sectionSize(0), 220);
    // The address takes what the name and the actions leave.
    EXPECT_EQ(m_table->horizontalHeader()->sectionSize(1), 859 - 220 - 70);
    EXPECT_FALSE(m_table->horizontalHeader()->sectionsMovable());
}

TEST_F(ContactTableTest, WidthsAndOrderSurviveANewScreenAndAChangeOfColumns)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    // Wide enough that no column is shrunk to fit.
    open(1400);
    QHeaderView *header = m_table->horizontalHeader();
    // resizeSection takes a logical index and moveSection visual ones. Logical 1 is the address;
    // once moved first it is still section 1 when its width is read, and logical 0 is still the
    // name.
    header->resizeSection(1, 300);
    header->moveSection(1, 0);
    // A section pulled narrower than its minimum springs back.
    header->resizeSection(0, 40);
    EXPECT_EQ(header->sectionSize(0), 195);

    open(1400);
    // The header fetched earlier went with the old table, so it has to be fetched again.
    header = m_table->horizontalHeader();
    EXPECT_EQ(columnIDs().mid(0, 2), (QStringList{u"email"_s, u"name"_s}));
    EXPECT_EQ(header->sectionSize(1), 300);

    // Changes the columns of an open table. The address must keep both its first place and its 300
    // pixels when the remaining columns are laid out again.
    m_library->columns().removeVisibleField(u"Kundnummer"_s);
    EXPECT_EQ(columnIDs(),
              (QStringList{u"email"_s, u"name"_s, u"optional.foretag"_s, u"optional.avsandare"_s, QString()}));
    EXPECT_EQ(header->sectionSize(1), 300);
    // The actions column cannot be moved away from the end.
    header->moveSection(header->count() - 1, 0);
    EXPECT_EQ(columnIDs().constLast(), QString());
}

// As a desktop table does, the columns reach the right edge: the last one before the actions takes
// what the others leave, gives it back as the table narrows and keeps only its own width stored.
TEST_F(ContactTableTest, TheLastColumnBeforeTheActionsFillsTheWidth)
{
    addContact(u"Anna"_s, u"anna@x.se"_s);
    open(1400);
    const QHeaderView *header = m_table->horizontalHeader();
    // Finds the column by ID, since sectionSize takes a logical index that stays the same when
    // sections move. An unknown ID gives -1, which no expected width equals.
    const auto width = [this](const QString &id) {
        const QList<ContactTableColumn> &columns = m_table->tableModel().columns();
        for (int logical = 0; logical < columns.size(); ++logical) {
            if (columns.at(logical).id == id)
                return m_table->horizontalHeader()->sectionSize(logical);
        }
        return -1;
    };
    // Name 235, address 225, two optional columns of 155 and the actions' 70 come before it.
    const int before = 235 + 225 + 155 + 155 + 70;
    struct Case
    {
        const char *name;
        int tableWidth;
        int avsandare;
    };
    // The columns before it take 840 pixels, so "Avsändare" gets 560 at 1400 and 260 at 1100. At
    // 995 nothing is left over and it has its own 155.
    const Case cases[] = {
        {"wide window", 1400, 1400 - before},
        {"narrower", 1100, 1100 - before},
        {"just the columns", before + 155, 155},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_table->resize(c.tableWidth, 400);
        EXPECT_EQ(width(u"optional.avsandare"_s), c.avsandare);
        EXPECT_EQ(width(QString()), 70) << "the actions keep their width at the edge";
        EXPECT_EQ(header->length(), c.tableWidth);
    }

    // Moved to the end, "Företag" fills in its place; "Avsändare" goes back to its own width.
    m_table->resize(1400, 400);
    // moveSection wants visual positions, so logical column 2, "Företag", is translated first.
    // Position 4 is the last one before the actions.
    m_table->horizontalHeader()->moveSection(header->visualIndex(2), 4);
    EXPECT_EQ(columnIDs(),
              (QStringList{u"name"_s, u"email"_s, u"optional.kundnummer"_s, u"optional.avsandare"_s,
                           u"optional.foretag"_s, QString()}));
    EXPECT_EQ(width(u"optional.avsandare"_s), 155);
    // The sum before it is unchanged, as "Avsändare" now takes the 155 that "Företag" had.
    EXPECT_EQ(width(u"optional.foretag"_s), 1400 - before);
    EXPECT_EQ(header->length(), 1400);

    // What is kept is each column's own width, not the filled one.
    open(before + 155);
    EXPECT_EQ(width(u"optional.foretag"_s), 155);
    EXPECT_EQ(width(u"optional.avsandare"_s), 155);
}

// Narrower than the columns' own widths, every column gives up part of what it has above its
// minimum before the table scrolls: the row's edit and remove buttons stay in view.
TEST_F(ContactTableTest, NarrowerThanTheColumnsShrinksThemBeforeItScrolls)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    struct Case
    {
        const char *name;
        int tableWidth;
        QStringList extraColumns;
        bool scrolls;
    };
    // The first three widths lie under the 995 that the columns want but leave room for their
    // minimums. Two more columns bring the minimums themselves past 960, so the table has to
    // scroll.
    const Case cases[] = {
        {"860", 860, {}, false},
        {"900", 900, {}, false},
        {"960", 960, {}, false},
        {"every column at its minimum", 960, {u"Ort"_s, u"Telefon"_s}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the stored choice of columns, so each case starts from the default three and not
        // from what another case added.
        m_defaults->remove(u"kestrelay.allContactsVisibleColumns"_s);
        open(c.tableWidth);
        for (const QString &name : c.extraColumns)
            m_library->columns().addVisibleField(name);
        ASSERT_TRUE(m_table->isWide());
        const QHeaderView *header = m_table->horizontalHeader();
        const QList<ContactTableColumn> &columns = m_table->tableModel().columns();
        int minimumSum = 0;
        for (int logical = 0; logical < columns.size(); ++logical) {
            EXPECT_GE(header->sectionSize(logical), columns.at(logical).minimumWidth)
                << columns.at(logical).id.toStdString();
            minimumSum += columns.at(logical).minimumWidth;
        }
        const QRect actions = m_table->visualRect(cell(anna.id, ColumnKind::actions));
        if (c.scrolls) {
            EXPECT_EQ(header->length(), minimumSum);
        } else {
            // While shrinking is enough, the sections fill the table exactly. When it is not, each
            // column stops at its minimum and the length is the sum of those.
            EXPECT_EQ(header->length(), c.tableWidth);
            EXPECT_GE(actions.left(), 0);
            // QRect::right() is the last pixel inside the rectangle, hence the viewport's width
            // less one.
            EXPECT_LE(actions.right(), m_table->viewport()->width() - 1);
        }
    }
}

TEST(ContactColumnFitTest, SharesTheWidthByWhatEachColumnHasAboveItsMinimum)
{
    // Each pair is a minimum and an own width: 260 and 380 in total. The 1 passed below names the
    // middle column as the one that takes spare room.
    const QList<ContactColumnSpan> columns{{100, 200}, {100, 120}, {60, 60}};
    struct Case
    {
        const char *name;
        int available;
        QList<int> widths;
    };
    // At 500 the 120 pixels left over go to the middle column, 120 + 120 = 240. At 340 the exact
    // shares would be 166.67 and 113.33, given as 166 and 114 so that the sum is still 340. At 379
    // a single pixel is taken, from the first column. At 200 the minimums win and the result is
    // 260 wide, more than there is room for.
    const Case cases[] = {
        {"room to spare goes to the filling column", 500, {200, 240, 60}},
        {"exactly the own widths", 380, {200, 120, 60}},
        // 40 short: 100 and 20 above the minimums give 5/6 and 1/6 of it.
        {"shrinks in proportion", 340, {166, 114, 60}},
        {"rounding never loses a pixel", 379, {199, 120, 60}},
        {"all at their minimums", 260, {100, 100, 60}},
        {"narrower than the minimums", 200, {100, 100, 60}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitContactColumns(columns, 1, c.available), c.widths);
    }
}

TEST_F(ContactTableTest, HeaderClicksSortByNameThenReverseAndNamelessComeFirst)
{
    addContact(u"Bo"_s, u"a@x.se"_s);
    addContact(QString(), u"z@x.se"_s);
    addContact(u"Anna"_s, u"b@x.se"_s);
    open();
    // Starts from another field, so the first click on the name is a change of field and sorts
    // ascending. The second click is on the current field and reverses it.
    m_library->search().setSortOrder({{ContactSortField::email, true}});
    QHeaderView *header = m_table->horizontalHeader();
    // Reads the raw name, so the nameless contact is an empty string; that is what sorts it first
    // here, not its display name.
    const auto names = [this] {
        QStringList result;
        for (int row = 0; row < m_table->tableModel().rowCount(); ++row)
            result.append(m_table->tableModel().contactAt(row).name);
        return result;
    };
    // Clicks 20 pixels into the section, since a press near its edge would take hold of the resize
    // handle.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 20, 5));
    EXPECT_EQ(names(), (QStringList{QString(), u"Anna"_s, u"Bo"_s}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 20, 5));
    EXPECT_EQ(names(), (QStringList{u"Bo"_s, u"Anna"_s, QString()}));
    EXPECT_EQ(m_defaults->string(QString::fromLatin1(contactSortFieldKey)), u"name"_s);
    // The fallback is true, so the check fails if the direction was not stored at all.
    EXPECT_FALSE(m_defaults->boolean(QString::fromLatin1(contactSortAscendingKey), true));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The actions column does not sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(header->count() - 1) + 10, 5));
    EXPECT_EQ(m_library->search().sortOrder(), (ContactSortOrder{{ContactSortField::name, false}}));
}

TEST_F(ContactTableTest, TheGripSelectsDragsAndKeepsWhatASearchHides)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const SavedContact cai = addContact(u"Cai"_s, u"cai@x.se"_s);
    const SavedContact dan = addContact(u"Dan"_s, u"dan@x.se"_s);
    open();

    clickGrip(anna.id);
    EXPECT_EQ(m_library->library().selectedContactIDs(), QSet<QUuid>{anna.id});
    // Control adds a row to the selection or takes it out again, as the click on Bo further down
    // shows.
    clickGrip(bo.id, Qt::ControlModifier);
    clickGrip(cai.id, Qt::ControlModifier);
    EXPECT_EQ(m_library->library().selectedContactIDs(), (QSet<QUuid>{anna.id, bo.id, cai.id}));
    EXPECT_EQ(m_table->selectionModel()->selectedRows().size(), 3);
    // A plain click on a selected row keeps the selection for the drag that may follow.
    clickGrip(bo.id);
    EXPECT_EQ(m_library->library().selectedContactIDs().size(), 3);
    clickGrip(bo.id, Qt::ControlModifier);
    EXPECT_EQ(m_library->library().selectedContactIDs(), (QSet<QUuid>{anna.id, cai.id}));

    // Dragging an unselected row drags that contact alone, once.
    const QPoint start = ContactTableDelegate::gripRect(m_table->visualRect(cell(dan.id, ColumnKind::name))).center();
    // Dan is left out of the selection on purpose: the drag starts on his row and must carry him
    // alone.
    m_library->library().setSelectedContactIDs({anna.id, bo.id, cai.id});
    QTest::mousePress(m_table->viewport(), Qt::LeftButton, {}, start);
    // Built by hand so that the event says the left button is held during the move. Three pixels
    // are enough to start the drag, and the same event is sent twice to show that one press starts
    // one drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(start) + QPointF(3, 0),
                     m_table->viewport()->mapToGlobal(QPointF(start) + QPointF(3, 0)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(m_table->viewport(), &move);
    QApplication::sendEvent(m_table->viewport(), &move);
    QTest::mouseRelease(m_table->viewport(), Qt::LeftButton, {}, start);
    ASSERT_EQ(m_drags.size(), 1);
    EXPECT_EQ(m_drags.at(0).contactIDs, QList<QUuid>{dan.id});
    // Starting on a selected row gives the whole selection instead.
    EXPECT_EQ(dragContactIDs(anna.id, {anna.id, bo.id}), (QSet<QUuid>{anna.id, bo.id}));

    // Rows a search hides stay selected through a click on a shown row.
    m_library->library().setSelectedContactIDs({anna.id, bo.id});
    m_library->search().setSearchText(u"Bo"_s);
    // Nothing in this test advances the clock, so the search is refreshed directly and not waited
    // for.
    m_library->search().refreshDisplayedContacts();
    EXPECT_EQ(m_table->selectionModel()->selectedRows().size(), 1);
    // Control-click takes Bo out. Anna is selected but hidden, so she would be lost if the
    // library's selection were simply replaced by the rows selected in the view.
    QTest::mouseClick(m_table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      m_table->visualRect(cell(bo.id, ColumnKind::email)).center());
    EXPECT_EQ(m_library->library().selectedContactIDs(), QSet<QUuid>{anna.id});
}

TEST_F(ContactTableTest, TheMenuDeleteAndReturnActOnWhatIsChosen)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    const ContactList list = addList(u"Kunder"_s, {anna.id, bo.id});
    open();

    EXPECT_EQ(menuTitles({anna.id}),
              (QStringList{u"Redigera kontakt…"_s, u"-"_s, u"Lägg i Skicka inte"_s, u"-"_s,
                           u"Radera från kontaktregistret"_s}));
    EXPECT_FALSE(menuTitles({anna.id, bo.id}).contains(u"Redigera kontakt…"_s));
    // Editing from the menu selects that contact alone.
    m_library->library().setSelectedContactIDs({anna.id, bo.id});
    // Bo is clicked while both are selected in the library; triggering the first action, edit,
    // narrows the selection to him.
    std::unique_ptr<QMenu> menu(m_table->makeContextMenu({bo.id}));
    menu->actions().constFirst()->trigger();
    EXPECT_EQ(m_library->library().selectedContactIDs(), QSet<QUuid>{bo.id});
    EXPECT_EQ(m_library->library().contactEditorRequest(), bo.id);
    // Cleared so that the check after the two-row Return below starts from no request.
    m_library->library().setContactEditorRequest(std::nullopt);
    // The menu acts on the clicked row, or on the selection when that row is in it.
    EXPECT_EQ(m_table->contextMenuContactIDs(m_table->visualRect(cell(bo.id, ColumnKind::email)).center()),
              QSet<QUuid>{bo.id});
    // The point lies below the two rows of the 400 pixel high table, so no contact is under it.
    EXPECT_TRUE(m_table->contextMenuContactIDs(QPoint(5, 390)).isEmpty());
    // Empty space offers no menu; a row does.
    const auto menus = [this] { return m_table->findChildren<QMenu *>(u"contact-table-menu"_s); };
    // Menus are counted by object name before and after, so the check holds whether or not earlier
    // ones are still children of the table.
    const qsizetype before = menus().size();
    emit m_table->customContextMenuRequested(QPoint(5, 390));
    EXPECT_EQ(menus().size(), before);
    emit m_table->customContextMenuRequested(m_table->visualRect(cell(bo.id, ColumnKind::email)).center());
    ASSERT_EQ(menus().size(), before + 1);
    menus().constLast()->close();

    // Return: one selected opens its editor; two pass the key on.
    m_library->library().setSelectedContactIDs({anna.id, bo.id});
    // Sent as an event of the test's own because its accepted flag is read afterwards. Left
    // unaccepted, the key can go on to a parent or a default button.
    QKeyEvent twoReturn(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(m_table.get(), &twoReturn);
    EXPECT_FALSE(twoReturn.isAccepted());
    EXPECT_FALSE(m_library->library().contactEditorRequest());
    m_library->library().setSelectedContactIDs({anna.id});
    QTest::keyClick(m_table.get(), Qt::Key_Return);
    EXPECT_EQ(m_library->library().contactEditorRequest(), anna.id);
    m_library->library().setContactEditorRequest(std::nullopt);

    // Delete without a list asks first; nothing selected, nothing happens.
    QApplication::setActiveWindow(m_table.get());
    m_table->setFocus();
    m_library->library().setSelectedContactIDs({});
    QTest::keyClick(m_table.get(), Qt::Key_Delete);
    EXPECT_TRUE(m_library->removal().contactDeletionCandidateIDs().isEmpty());
    m_library->library().setSelectedContactIDs({anna.id});
    // Backspace does the same as Delete. The contact only becomes a candidate and stays in the
    // store until the deletion is confirmed; here it is cancelled.
    QTest::keyClick(m_table.get(), Qt::Key_Backspace);
    EXPECT_EQ(m_library->removal().contactDeletionCandidateIDs(), QSet<QUuid>{anna.id});
    m_library->removal().cancelDeletion();

    // With a list: out of it at once, with the banner; the menu offers it too.
    m_library->selection().selectList(list.id);
    EXPECT_TRUE(menuTitles({anna.id}).contains(u"Ta bort från listan"_s));
    m_library->library().setSelectedContactIDs({anna.id});
    QTest::keyClick(m_table.get(), Qt::Key_Delete);
    EXPECT_EQ(listNamed(u"Kunder"_s).contactIDs, QList<QUuid>{bo.id});
    ASSERT_TRUE(m_library->removal().contactRemovalUndo());
}

TEST_F(ContactTableTest, TheRowButtonsEditAndRemoveTheirOwnRow)
{
    const SavedContact anna = addContact(u"Anna"_s, u"anna@x.se"_s);
    const SavedContact bo = addContact(u"Bo"_s, u"bo@x.se"_s);
    open();
    const QRect actions = m_table->visualRect(cell(bo.id, ColumnKind::actions));
    const QRect edit = ContactRowActions::buttonRect(actions, ContactRowActions::Button::edit);
    const QRect remove = ContactRowActions::buttonRect(actions, ContactRowActions::Button::remove);
    // Two buttons of 28 with a gap of 2 take 58 of the 70 pixels, which leaves 6 on either side.
    // The gap needs the extra - 1 because right() is the last pixel inside the edit button.
    EXPECT_EQ(edit.size(), QSize(28, 28));
    EXPECT_EQ(remove.left() - edit.right() - 1, 2);
    EXPECT_EQ(edit.left() - actions.left(), actions.right() - remove.right()) << "centred";
    // The corner is in the margin around the buttons, so a click there belongs to neither.
    EXPECT_EQ(ContactRowActions::buttonAt(actions, actions.topLeft()), ContactRowActions::Button::none);

    // The edit tip is built from the name given first, while the remove tip is the label passed in
    // last. The flag to deleteLabel chooses between leaving the list and erasing the contact.
    const ContactRowActions labels(u"Anna Maria Bergström-Lindqvist"_s, false, deleteLabel(u"Anna"_s, true));
    EXPECT_EQ(labels.toolTip(ContactRowActions::Button::edit), u"Redigera Anna Maria Bergström-Lindqvist"_s);
    EXPECT_EQ(labels.toolTip(ContactRowActions::Button::remove), u"Ta bort Anna från listan"_s);
    EXPECT_EQ(deleteLabel(u"Anna"_s, false), u"Radera Anna från kontaktregistret"_s);

    // Editing also selects the row, so the editor and the table point to the same contact.
    QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, edit.center());
    EXPECT_EQ(m_library->library().contactEditorRequest(), bo.id);
    EXPECT_EQ(m_library->library().selectedContactIDs(), QSet<QUuid>{bo.id});
    // Without a list the remove button asks to delete.
    QTest::mouseClick(m_table->viewport(), Qt::LeftButton, {}, remove.center());
    EXPECT_EQ(m_library->removal().contactDeletionCandidateIDs(), QSet<QUuid>{bo.id});
    // A press that leaves its button does nothing.
    m_library->removal().cancelDeletion();
    // Pressed on remove and released on edit, so neither button sees a whole click. Both contacts
    // are still stored at the end, as asking to delete removes nothing by itself.
    QTest::mousePress(m_table->viewport(), Qt::LeftButton, {}, remove.center());
    QTest::mouseRelease(m_table->viewport(), Qt::LeftButton, {}, edit.center());
    EXPECT_TRUE(m_library->removal().contactDeletionCandidateIDs().isEmpty());
    EXPECT_EQ(contacts().size(), 2);
    (void)anna;
}

} // namespace
