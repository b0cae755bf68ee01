/*
 * Drives the real sheet the way a user does, with picks, clicks and keys, and looks at what it
 * shows and hands back. Each fixture turns literal rows into a preview and a suggested mapping,
 * puts them in a request and shows the sheet; the request's callbacks record what is imported or
 * cancelled. Widgets are found by their object names, so those names are part of what is tested.
 * The last two tests concern height: first the middle area's arithmetic alone, then the whole
 * sheet laid out.
 */
#include "views/import/ContactMappingSheet.h"

#include "foundation/OutsideText.h"
#include "views/import/ContactMappingMiddleArea.h"
#include "views/import/FullNamePersonalizationHelpButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Holds a sheet over three columns, of which the first and the third contain addresses, so that
// the address role can move between them. A new sheet is built for each test, and nothing carries
// over.
class ContactMappingSheetTest : public ::testing::Test
{
protected:
    ContactMappingSheetTest()
    {
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder.csv"_s;
        pending.preview = makeContactFilePreview(
            ContactTable({{u"E-post"_s, u"Namn"_s, u"Alternativ"_s}, {u"a@kund.se"_s, u"Anna Berg"_s, u"b@kund.se"_s}}),
            0, true);
        // Reads the preview stored just above, so the preview has to be set first.
        pending.mapping = suggestedColumnMapping(pending.preview.headers, pending.preview.rows, true);
        m_sheet = std::make_unique<ContactMappingSheet>(
            ContactMappingSheetRequest{pending, u"Kontrollera kolumnerna innan en ny kontaktlista skapas."_s,
                                       u"Importera kontakter"_s, [this] { ++m_cancelled; },
                                       [this](const ContactFilePreview &preview, const ContactColumnMapping &mapping) {
                                           m_imported.append({preview, mapping});
                                       }});
        // The sheet must be on show, as the tests tell from isVisible() whether it has closed.
        m_sheet->show();
    }

    // Picks a role as a user would. QComboBox emits activated only for a user's choice, not for
    // setCurrentIndex, so the signal is sent by hand after the index is set.
    void choose(int column, ContactImportColumnRole role)
    {
        auto *picker = m_sheet->findChild<QComboBox *>(u"contact-import-role-"_s + QString::number(column));
        ASSERT_NE(picker, nullptr);
        const int position = picker->findData(int(role));
        picker->setCurrentIndex(position);
        emit picker->activated(position);
    }

    // The column must exist, since its picker is used without a check.
    QString shownRole(int column) const
    {
        return m_sheet->findChild<QComboBox *>(u"contact-import-role-"_s + QString::number(column))->currentText();
    }

    std::unique_ptr<ContactMappingSheet> m_sheet;
    int m_cancelled = 0;
    // One entry for each confirmed import, with the preview and the mapping as the sheet passed
    // them; the size tells how often it confirmed.
    QList<std::pair<ContactFilePreview, ContactColumnMapping>> m_imported;
};

TEST_F(ContactMappingSheetTest, AnEmailRoleOnASecondRowTakesItFromTheFirst)
{
    EXPECT_EQ(shownRole(0), u"E-post"_s);
    EXPECT_EQ(m_sheet->findChild<QComboBox *>(u"contact-import-role-0"_s)->accessibleName(), u"Importera E-post som"_s);
    choose(2, ContactImportColumnRole::email);
    EXPECT_EQ(shownRole(0), u"Importera inte"_s);
    EXPECT_EQ(shownRole(2), u"E-post"_s);
    // The address role has only moved, so there is still a column for it and the import stays
    // allowed.
    EXPECT_TRUE(m_sheet->confirmButton()->isEnabled());
}

TEST_F(ContactMappingSheetTest, ReturnConfirmsOnlyWhileTheImportIsAllowed)
{
    choose(0, ContactImportColumnRole::skip);
    // The same label is looked at before and after the second choice: it is hidden once the
    // mapping is valid, not taken away.
    auto *message = m_sheet->findChild<QLabel *>(u"contact-import-message"_s);
    EXPECT_EQ(message->text(), u"Välj vilken kolumn som innehåller e-post."_s);
    EXPECT_FALSE(m_sheet->confirmButton()->isEnabled());
    // The key goes to the sheet, not to the button, so the sheet itself has to refuse while the
    // button is disabled. It must neither import nor close.
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    EXPECT_TRUE(m_imported.isEmpty());
    EXPECT_TRUE(m_sheet->isVisible());

    choose(2, ContactImportColumnRole::email);
    EXPECT_TRUE(message->isHidden());
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    ASSERT_EQ(m_imported.size(), 1);
    EXPECT_EQ(m_imported.constFirst().first, m_sheet->model().effectivePreview());
    EXPECT_EQ(m_imported.constFirst().second, m_sheet->model().currentMapping());
    EXPECT_EQ(m_imported.constFirst().second.emailColumn, 2);
    // Confirming closes the sheet too, and that closing must not be reported as a cancel.
    EXPECT_EQ(m_cancelled, 0);
    EXPECT_FALSE(m_sheet->isVisible());
}

TEST_F(ContactMappingSheetTest, EscapeCancels)
{
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    EXPECT_EQ(m_cancelled, 1);
    EXPECT_TRUE(m_imported.isEmpty());
}

} // namespace

namespace {

// The sheet over a file whose second column holds "Last, First".
class ContactMappingSplitSheetTest : public ::testing::Test
{
protected:
    // Columns 1 and 3 have commas in their cells and can be split; column 2 is a full name without
    // one. That gives the sheet one column to suggest and one other to offer.
    ContactMappingSplitSheetTest()
    {
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder.csv"_s;
        pending.preview = makeContactFilePreview(
            ContactTable({{u"E-post"_s, u"Efternamn, Förnamn"_s, u"Fullständigt namn"_s, u"Ort"_s},
                          {u"a@kund.se"_s, u"Svensson, Anna"_s, u"Anna Svensson"_s, u"Lund, Skåne"_s}}),
            0, true);
        // A reference into pending, valid here because the preview is not replaced after this
        // point.
        const QStringList &headers = pending.preview.headers;
        pending.mapping = suggestedColumnMapping(headers, pending.preview.rows, true);
        pending.commaSplitAnalysis = commaSplitAnalysis(headers, pending.preview.rows, true);
        m_sheet = std::make_unique<ContactMappingSheet>(
            ContactMappingSheetRequest{pending, u"Kontrollera kolumnerna."_s, u"Importera kontakter"_s, [] {},
                                       [this](const ContactFilePreview &preview, const ContactColumnMapping &mapping) {
                                           m_imported.append({preview, mapping});
                                       }});
        m_sheet->show();
    }

    template<typename Widget>
    Widget *find(const QString &name) const
    {
        // Gives null when there is no such widget, which the tests use to see that a button has
        // gone.
        return m_sheet->findChild<Widget *>(name);
    }

    std::unique_ptr<ContactMappingSheet> m_sheet;
    QList<std::pair<ContactFilePreview, ContactColumnMapping>> m_imported;
};

TEST_F(ContactMappingSplitSheetTest, TheSuggestedSplitAppliesAndComesOff)
{
    auto *text = find<QLabel>(u"contact-import-split-text"_s);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(u"verkar innehålla två värden."_s));
    auto *split = find<QPushButton>(u"contact-import-split"_s);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->accessibleDescription(), u"Skapar två egna fält. Välj vad de innehåller i kolumnmatchningen."_s);
    // The other splittable column is in the menu.
    auto *menu = find<QToolButton>(u"contact-import-split-menu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), u"Välj en annan kolumn…"_s);
    // Only "Ort" is listed: the suggested column has its own button, and the full name has no
    // comma.
    ASSERT_EQ(menu->menu()->actions().size(), 1);
    // The text stands centred; the menu's arrow takes the last indicator's width: the text ends
    // clear of it.
    const int indicator = menu->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, menu);
    // Centred text leaves half of the spare width on each side, and that half has to hold the
    // arrow.
    EXPECT_GE((menu->width() - menu->fontMetrics().horizontalAdvance(menu->text())) / 2, indicator);

    split->click();
    // Widgets removed with deleteLater live on until their delete event is handled. Without this
    // call the old split button could still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The table has one row for each column of the file, so four columns with one split in two
    // give five rows.
    EXPECT_EQ(m_sheet->table()->rowCount(), 5);
    EXPECT_FALSE(find<QPushButton>(u"contact-import-split"_s));
    EXPECT_EQ(find<QLabel>(u"contact-import-split-before"_s)->text(),
              u"Före kommatecknet: "_s + outsideText(u"Svensson"));
    EXPECT_EQ(find<QLabel>(u"contact-import-split-after"_s)->text(), u"Efter kommatecknet: "_s + outsideText(u"Anna"));
    // Each new field's name longer than its box shows its beginning.
    for (const QString &name : {u"contact-import-field-name-1"_s, u"contact-import-field-name-2"_s}) {
        auto *field = find<QLineEdit>(name);
        EXPECT_TRUE(field->text().startsWith(u"Efternamn, Förnamn ("_s)) << name.toStdString();
        // QLineEdit leaves the cursor at the end after setText, which would scroll a long name to
        // its tail. Position 0 keeps the beginning in view.
        EXPECT_EQ(field->cursorPosition(), 0) << name.toStdString();
    }
    EXPECT_EQ(find<QLineEdit>(u"contact-import-field-name-2"_s)->text(), u"Efternamn, Förnamn (2)"_s);
    m_sheet->confirmButton()->click();
    ASSERT_EQ(m_imported.size(), 1);
    // What is handed over is the split preview, not the file's own four columns. The mapping's
    // numbers refer to it, so the two halves are columns 1 and 2.
    EXPECT_EQ(m_imported.constFirst().first.headers.size(), 5);
    EXPECT_TRUE(m_imported.constFirst().second.customColumns.contains(1));
    EXPECT_TRUE(m_imported.constFirst().second.customColumns.contains(2));
}

TEST_F(ContactMappingSplitSheetTest, RemovingTheSplitBringsTheColumnsBack)
{
    find<QPushButton>(u"contact-import-split"_s)->click();
    // Clears out the widgets replaced by the split before the next lookup, so that the button
    // clicked is a live one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    find<QPushButton>(u"contact-import-remove-split"_s)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_sheet->table()->rowCount(), 4);
    EXPECT_FALSE(find<QPushButton>(u"contact-import-remove-split"_s));
    EXPECT_TRUE(find<QPushButton>(u"contact-import-split"_s));
}

TEST_F(ContactMappingSplitSheetTest, TheHelpButtonStandsBesideTheFullNameColumnOnly)
{
    // The rest of the test rests on this suggestion, so it stops here if the role is another.
    ASSERT_EQ(m_sheet->model().role(2), ContactImportColumnRole::fullName);
    // The row number is the file's column, while the 2 is the table's own column where the button
    // sits. The rows asked about have the button whatever their role; it is just hidden where it
    // does not apply.
    const auto help = [this](int row) {
        return m_sheet->table()->cellWidget(row, 2)->findChild<FullNamePersonalizationHelpButton *>();
    };
    EXPECT_TRUE(help(2)->isVisible());
    EXPECT_EQ(help(2)->example()->first, u"Anna Svensson"_s);
    EXPECT_FALSE(help(0)->isVisible());
    EXPECT_FALSE(help(3)->isVisible());
}

} // namespace

namespace {

TEST(ContactMappingMiddleAreaTest, TheAreaIsAsTallAsItsContentUpToTheMaximum)
{
    // 680 is the maximum height that the steps below run up against.
    ContactMappingMiddleArea area(680);
    // measured is what goes in and the other values are what should come out. The area keeps its
    // last accepted measure, so each step starts from the one before.
    struct Step
    {
        const char *name;
        qreal measured;
        bool kept;
        qreal height;
        bool scrollBar;
    };
    // Before any measure: the estimate, capped.
    EXPECT_EQ(area.height(500), 500);
    EXPECT_EQ(area.height(900), 680);
    EXPECT_FALSE(area.showsScrollBar());
    // A measure is kept only if it differs by more than half a point: 600.5 after 600 is dropped,
    // while 680.4 after 700 is kept. The height is then capped, and 680.4 gives 680 without a
    // scroll bar because only 0.4 is cut off.
    const Step steps[] = {
        {"a first measure", 600, true, 600, false},
        {"half a point more is no change", 600.5, false, 600, false},
        {"taller than the maximum", 700, true, 680, true},
        {"within half a point of the maximum", 680.4, true, 680, false},
        {"well below again", 300, true, 300, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(area.recordMeasuredContentHeight(step.measured), step.kept);
        // The estimate of 900 is passed each time but no longer counts once there is a measure.
        EXPECT_EQ(area.height(900), step.height);
        EXPECT_EQ(area.showsScrollBar(), step.scrollBar);
    }
}

// The sheet's middle area at its normal size: everything in it shows without scrolling, the
// table alone scrolls past nine columns, and the footer's counts follow the file's name.
TEST(ContactMappingSheetLayoutTest, TheMiddleAreaShowsItsWholeContentWithoutAScrollBar)
{
    struct Case
    {
        const char *name;
        int columns;
        bool split;
        int tableRows;
        bool tableScrolls;
    };
    // A split makes thirteen columns of twelve, yet the table stays at nine rows and scrolls.
    const Case cases[] = {
        {"3 columns", 3, false, 6, false},
        {"12 columns", 12, false, 9, true},
        {"12 columns with a split applied", 12, true, 9, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList headers{u"E-post"_s, u"Efternamn, Förnamn"_s};
        QStringList values{u"a@kund.se"_s, u"Svensson, Anna"_s};
        // Header and value are added together, so the data row is as wide as the header row. The
        // first one added is "Fält 2", as two headers are there already.
        while (headers.size() < c.columns) {
            headers.append(u"Fält "_s + QString::number(headers.size()));
            values.append(u"Värde"_s);
        }
        PendingContactImport pending;
        pending.sourceFileName = u"Kunder.csv"_s;
        pending.preview = makeContactFilePreview(ContactTable({headers, values}), 0, true);
        pending.mapping = suggestedColumnMapping(pending.preview.headers, pending.preview.rows, true);
        pending.commaSplitAnalysis = commaSplitAnalysis(pending.preview.headers, pending.preview.rows, true);
        // The import callback is left empty because this test never confirms.
        ContactMappingSheet sheet(
            ContactMappingSheetRequest{pending, u"Kontrollera kolumnerna."_s, u"Importera kontakter"_s, [] {}, {}});
        sheet.show();
        if (c.split) {
            auto *split = sheet.findChild<QPushButton *>(u"contact-import-split"_s);
            ASSERT_TRUE(split);
            split->click();
        }
        // The layouts settle: each new height is laid out, measured and applied in turn.
        for (int round = 0; round < 6; ++round)
            QCoreApplication::sendPostedEvents();

        QTableWidget *table = sheet.table();
        // A widget's height includes its frame, so the frame's top and bottom are added to the
        // rows.
        EXPECT_EQ(table->height(),
                  ContactMappingModel::tableHeaderHeight + c.tableRows * ContactMappingModel::tableRowHeight
                      + 2 * table->frameWidth());
        EXPECT_EQ(table->verticalScrollBar()->isVisible(), c.tableScrolls);
        QScrollArea *middle = sheet.middleArea();
        EXPECT_FALSE(middle->verticalScrollBar()->isVisible());
        // The bottom of "Avancerat", its note included, is inside the area.
        auto *advanced = sheet.findChild<QGroupBox *>(u"contact-import-advanced"_s);
        auto *note = sheet.findChild<QLabel *>(u"contact-import-split-note"_s);
        ASSERT_TRUE(advanced && note);
        for (QWidget *part : {static_cast<QWidget *>(advanced), static_cast<QWidget *>(note)}) {
            // The part is moved into the viewport's coordinates, and its whole rectangle has to
            // fit inside, not just its top corner.
            const QRect shown(part->mapTo(middle->viewport(), QPoint(0, 0)), part->size());
            EXPECT_TRUE(middle->viewport()->rect().contains(shown)) << part->objectName().toStdString();
        }

        // "Kunder.csv · 2 rader …": the first separator stands right after the name.
        auto *file = sheet.findChild<QWidget *>(u"contact-import-file-name"_s);
        auto *counts = sheet.findChild<QWidget *>(u"contact-import-counts"_s);
        ASSERT_TRUE(file && counts);
        // Starts at the far right edge and moves in to the nearest label after the name. If there
        // is none, the edge itself is what the gap is measured to.
        int nextLeft = counts->width();
        for (QLabel *label : counts->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->x() > file->x() && label != file)
                nextLeft = std::min(nextLeft, label->x());
        }
        EXPECT_LE(nextLeft - (file->x() + file->width()), 12);
    }
}

} // namespace
