/*
 * Drives the review sheet as a user would, with real clicks and key presses on a shown window, and
 * reads the outcome from the table model, the footer and the callbacks. The fixture opens the
 * sheet on four rows with one address used twice, so importing is blocked until a test removes the
 * duplicate. Time comes from a virtual clock that stands still until a test advances it, which
 * separates what happens at once from what is delayed. Cancelling and importing are recorded in
 * fixture members.
 */
#include "views/import/ContactImportReviewSheet.h"

#include "model/RecipientStatusRefresh.h"
#include "platform/Clock.h"
#include "views/components/ReadableColours.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

class ContactImportReviewSheetTest : public ::testing::Test
{
protected:
    ContactImportReviewSheetTest()
    {
        // Delayed work must run only when a test calls advance; otherwise the check that the
        // footer still shows old counts would depend on timing.
        m_clock.setAutoAdvance(false);
        PendingContactImportReview pending;
        // The last two addresses differ only in case, so row 3 becomes a duplicate of row 2. The
        // names are out of alphabetical order so that sorting has a visible effect.
        for (const auto &[name, email] : {std::pair{u"Cia"_s, u"cia@x.se"_s}, std::pair{u"Adam"_s, u"adam@x.se"_s},
                                          std::pair{u"Bo"_s, u"bo@x.se"_s}, std::pair{u"Bosse"_s, u"BO@x.se"_s}}) {
            Recipient recipient;
            recipient.name = name;
            recipient.email = email;
            pending.result.recipients.append(recipient);
        }
        // Statuses depend on the other rows in the list, so this runs once the list is complete
        // and before the sheet receives it.
        refreshRecipientStatuses(pending.result.recipients, {});
        m_sheet = std::make_unique<ContactImportReviewSheet>(
            ContactReviewSheetRequest{pending, [this] { ++m_cancelled; },
                                      [this](const ContactImportResult &result) { m_imported.append(result); }},
            m_clock);
        m_sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_sheet.get()));
    }

    // A value as typed; the table shows it isolated.
    QString cell(int row, int column) const
    {
        // Columns that stand for a recipient field are read through EditRole, which gives the bare
        // text; the others have only their display text.
        const bool value = ImportReviewTableModel::field(column).has_value();
        return m_sheet->tableModel().index(row, column).data(value ? Qt::EditRole : Qt::DisplayRole).toString();
    }

    // Follows the rows of the table model, so it shows the current sort order and not the file
    // order.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < m_sheet->tableModel().rowCount(); ++row)
            names.append(cell(row, ImportReviewTableModel::nameColumn));
        return names;
    }

    void clickHeader(int column)
    {
        QHeaderView *header = m_sheet->table()->horizontalHeader();
        // The middle of the section keeps clear of its edges, where a press would start a resize.
        // The position is relative to the viewport, which is the widget that receives the mouse
        // events.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // Declared before the sheet that is built with it: members are destroyed in reverse order, so
    // the clock outlives the sheet.
    VirtualClock m_clock;
    std::unique_ptr<ContactImportReviewSheet> m_sheet;
    int m_cancelled = 0;
    QList<ContactImportResult> m_imported;
};

// The grey prompt of an empty cell is readable on a plain row and on the selection colour alike.
TEST_F(ContactImportReviewSheetTest, TheEmptyCellsPromptIsReadableOnPlainAndSelectedRows)
{
    // The palette the application starts with.
    m_sheet->setPalette(ReadableColours::readablePalette(QApplication::palette()));
    QTableView *table = m_sheet->table();
    table->setFocus();
    table->selectRow(0);
    // One picture covers both cases, since row 0 is selected and row 1 is not.
    const QImage shot = table->viewport()->grab().toImage();
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row == 0 ? "selected" : "plain");
        const QRect cell = table->visualRect(m_sheet->tableModel().index(row, ImportReviewTableModel::senderColumn));
        // The background is the commonest colour of the cell; the prompt its most distant one.
        QHash<QRgb, int> counts;
        // Cell rectangles are in logical units, the picture in device pixels. At a ratio of 2, a
        // cell starting at 100 starts at pixel 200.
        const qreal ratio = shot.devicePixelRatio();
        const QRect pixels(QPoint(qRound(cell.left() * ratio), qRound(cell.top() * ratio)),
                           QSize(qRound(cell.width() * ratio), qRound(cell.height() * ratio)));
        // A margin is left out on each side so that grid lines and neighbouring cells do not count
        // as colours of this cell.
        for (int y = pixels.top() + 2; y < pixels.bottom() - 1; ++y) {
            for (int x = pixels.left() + 2; x < pixels.right() - 1; ++x)
                ++counts[shot.pixel(x, y)];
        }
        // With no pixels, max_element would return the end iterator, which must not be
        // dereferenced.
        ASSERT_FALSE(counts.isEmpty());
        const QColor background = QColor::fromRgb(
            std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](const auto &a, const auto &b) {
                return a.second < b.second;
            })->first);
        // 1 is the contrast of a colour with itself, the lowest possible value. Antialiased edge
        // pixels fall in between, so the largest ratio belongs to the solid strokes of the text.
        double best = 1;
        for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
            best = std::max(best, ReadableColours::contrastRatio(QColor::fromRgb(*it), background));
        EXPECT_GE(best, ReadableColours::normalMinimum);
    }
}

TEST_F(ContactImportReviewSheetTest, RowsOpenInFileOrderAndTheFirstHeaderClickSorts)
{
    EXPECT_EQ(shownNames(), (QStringList{u"Cia"_s, u"Adam"_s, u"Bo"_s, u"Bosse"_s}));
    // The indicator is on the problem column although the rows are still in file order, so its
    // position says nothing about sorting before the first click.
    EXPECT_EQ(m_sheet->table()->horizontalHeader()->sortIndicatorSection(), ImportReviewTableModel::problemColumn);
    clickHeader(ImportReviewTableModel::nameColumn);
    EXPECT_EQ(shownNames(), (QStringList{u"Adam"_s, u"Bo"_s, u"Bosse"_s, u"Cia"_s}));
    EXPECT_EQ(m_sheet->table()->horizontalHeader()->sortIndicatorSection(), ImportReviewTableModel::nameColumn);
    EXPECT_EQ(m_sheet->table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // A column that does not sort leaves rows and indicator alone.
    clickHeader(ImportReviewTableModel::senderColumn);
    EXPECT_EQ(shownNames(), (QStringList{u"Adam"_s, u"Bo"_s, u"Bosse"_s, u"Cia"_s}));
    EXPECT_EQ(m_sheet->table()->horizontalHeader()->sortIndicatorSection(), ImportReviewTableModel::nameColumn);
}

TEST_F(ContactImportReviewSheetTest, ABadAddressTypedInACellShowsInvalidAtOnceAndTheFooterFollowsLater)
{
    QTableView *table = m_sheet->table();
    const QModelIndex email = m_sheet->tableModel().index(0, ImportReviewTableModel::emailColumn);
    table->setCurrentIndex(email);
    table->edit(email);
    // Item views create their cell editors as children of the viewport.
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"cia@"_s);
    // The status changes with each key, before the edit is committed.
    EXPECT_EQ(cell(0, ImportReviewTableModel::problemColumn), u"Ogiltig"_s);
    EXPECT_EQ(editor->text(), u"cia@"_s);
    // The update reaches the model while the editor is open and must not reset it: the text stays
    // and the cursor remains after the 4 typed characters.
    EXPECT_EQ(editor->cursorPosition(), 4);
    // The clock has not moved, so the footer still shows the old count of invalid rows.
    EXPECT_EQ(m_sheet->findChild<QLabel *>(u"contact-import-counts"_s)->text(),
              u"1 duplicerade adresser · 0 ogiltiga rader"_s);
    m_clock.advance(0.25);
    EXPECT_EQ(m_sheet->findChild<QLabel *>(u"contact-import-counts"_s)->text(),
              u"1 duplicerade adresser · 1 ogiltiga rader"_s);
    EXPECT_EQ(cell(3, ImportReviewTableModel::problemColumn), u"Dubblett"_s);
    EXPECT_FALSE(m_sheet->confirmButton()->isEnabled());
    // The sheet now has both a duplicate and an invalid row, and the duplicate is the reason
    // given.
    EXPECT_EQ(m_sheet->confirmButton()->toolTip(), u"Lös dubbletterna innan du importerar."_s);
}

TEST_F(ContactImportReviewSheetTest, DeleteRemovesTheSelectionOnlyWhileTheTableHasTheFocus)
{
    QTableView *table = m_sheet->table();
    auto *remove = m_sheet->findChild<QPushButton *>(u"contact-import-remove-selected"_s);
    EXPECT_FALSE(remove->isEnabled());
    table->setFocus();
    // The table has the focus but nothing is selected, so no row goes.
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(m_sheet->tableModel().rowCount(), 4);

    table->selectRow(3);
    EXPECT_TRUE(remove->isEnabled());
    const QModelIndex name = m_sheet->tableModel().index(0, ImportReviewTableModel::nameColumn);
    table->edit(name);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // The cursor is put at the end with nothing marked, so Delete has no character to remove. The
    // key must still not reach the table and delete rows.
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(m_sheet->tableModel().rowCount(), 4);
    // Ends the edit, so that the next Delete is meant for the table.
    QTest::keyClick(editor, Qt::Key_Escape);

    table->selectRow(3);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(shownNames(), (QStringList{u"Cia"_s, u"Adam"_s, u"Bo"_s}));
    EXPECT_TRUE(m_sheet->model().selection().isEmpty());
    // Row 3 was the duplicate, and with it gone nothing blocks the import.
    EXPECT_TRUE(m_sheet->confirmButton()->isEnabled());
    EXPECT_EQ(m_sheet->confirmButton()->text(), u"Importera 3 kontakter"_s);
}

TEST_F(ContactImportReviewSheetTest, ReturnImportsOnlyWhileAllowedAndEscapeCancels)
{
    // Row 3 is still a duplicate, so Return neither imports nor closes the sheet.
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    EXPECT_TRUE(m_imported.isEmpty());
    EXPECT_TRUE(m_sheet->isVisible());

    // Rows are removed by id, not by position, since positions change with sorting.
    m_sheet->model().removeRecipients({m_sheet->tableModel().idAt(3)});
    QTest::keyClick(m_sheet.get(), Qt::Key_Return);
    ASSERT_EQ(m_imported.size(), 1);
    EXPECT_EQ(m_imported.constFirst().recipients.size(), 3);
    // Closing after an import must not also report a cancel.
    EXPECT_EQ(m_cancelled, 0);
    EXPECT_FALSE(m_sheet->isVisible());
}

TEST_F(ContactImportReviewSheetTest, EscapeCancels)
{
    QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
    // Cancelling works while the duplicate is unresolved, and hands over no result.
    EXPECT_EQ(m_cancelled, 1);
    EXPECT_TRUE(m_imported.isEmpty());
}

} // namespace
