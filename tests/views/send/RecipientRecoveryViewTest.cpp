/*
 * Checks the screen where a finished campaign's recipients are filtered, selected, marked as sent
 * by hand or prepared for a resend. The fixture stores a campaign with five recipients of mixed
 * status and shows the view over its document. Tests act through the named controls and the
 * table's selection, then read both the widgets and the stored campaign, since an action is
 * complete only when the store has changed and the selection follows. Shorter tests at the end
 * cover the table model and the status delegate without the view.
 */
#include "RecoveryTestSupport.h"

#include "foundation/UuidText.h"
#include "model/DeliveryLog.h"
#include "support/HostileTexts.h"
#include "views/components/RowOrColumnBox.h"
#include "views/send/RecipientRecoveryView.h"
#include "views/send/RecoveryStatusDelegate.h"
#include "views/send/RecoveryTableModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Holds one view over one stored campaign. Setting up only prepares the recipients, and each test
// calls show itself, so it can first alter the campaign or choose a width.
class RecipientRecoveryViewTest : public RecoveryStoreFixture
{
protected:
    // Ada handed over, Bo and Eva failed, Cia uncertain, Dan pending.
    void SetUp() override
    {
        // The order matters: with the filter on all, the row in the table equals the index here.
        // Rows 1 and 4 are the failed ones, and the last has a blank name to test the fallback to
        // the address.
        recipients = {runRecipient(u"Ada"_s, u"ada@example.se"_s, RecipientStatus::sentViaMail),
                      runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed),
                      runRecipient(u"Cia"_s, u"cia@example.se"_s, RecipientStatus::uncertain),
                      runRecipient(u"Dan"_s, u"dan@example.se"_s, RecipientStatus::pending),
                      runRecipient(u"  "_s, u"eva@example.se"_s, RecipientStatus::failed)};
    }

    void show(const Campaign &campaign, int width = 1000)
    {
        // The campaign goes into the store first, because the view is built over its document and
        // the tests later look it up by this id.
        campaignID = addCampaign(campaign);
        view = std::make_unique<RecipientRecoveryView>(document(campaignID), m_sending->service());
        view->resize(width, 600);
        view->show();
        settleLayout();
    }
    void show() { show(finishedCampaign(recipients)); }

    // Layout requests are posted; nothing here waits for time.
    static void settleLayout() { QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    // Reports a missing widget by name but still returns null, because gtest's ASSERT macros can't
    // be used in a function that returns a value. A caller that uses the result at once will
    // therefore crash after the message.
    template<typename T>
    T *find(const QString &name) const
    {
        T *found = view->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QComboBox *filter() const { return find<QComboBox>(u"delivery.filter"_s); }
    QTableView *table() const { return find<QTableView>(u"delivery.recipients"_s); }
    QPushButton *button(const QString &name) const { return find<QPushButton>(name); }
    QString counter() const { return find<QLabel>(u"delivery.selectedCount"_s)->text(); }
    void click(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The open alert with the name; none when it is not open.
    QMessageBox *alert(const QString &name) const
    {
        // A closed box may still be a child of the view, so finding one by name doesn't prove it
        // is open. Only a visible one counts.
        for (QMessageBox *box : view->findChildren<QMessageBox *>(name)) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    // Reads the selection from the table and not from the view's model, so the two can be checked
    // against each other. The isolation marks U+2068 and U+2069 around each address are removed,
    // and sorting makes the answer independent of the order of selection.
    QStringList selectedEmails() const
    {
        QStringList emails;
        for (const QModelIndex &row : table()->selectionModel()->selectedRows(RecoveryTableModel::emailColumn))
            emails.append(row.data().toString().remove(QChar(0x2068)).remove(QChar(0x2069)));
        emails.sort();
        return emails;
    }

    // Replaces the selection with exactly these rows. They are gathered first and applied in one
    // call, so the view doesn't pass through a selection of only some of them.
    void selectRows(const QList<int> &rows) const
    {
        QItemSelection selection;
        // Each range spans columns 0 to 2, since selectedRows reports a row only when all of its
        // columns are selected.
        for (int row : rows)
            selection.select(table()->model()->index(row, 0), table()->model()->index(row, 2));
        table()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }

    QList<Recipient> recipients;
    QUuid campaignID;
    std::unique_ptr<RecipientRecoveryView> view;
};

TEST_F(RecipientRecoveryViewTest, ShowsTheInventoryOfTheScreen)
{
    show();

    QComboBox *picker = filter();
    EXPECT_EQ(picker->accessibleName(), u"Visa mottagare"_s);
    EXPECT_LE(picker->maximumWidth(), 270);
    QStringList options;
    for (int i = 0; i < picker->count(); ++i)
        options.append(picker->itemText(i));
    // The order of the entries is relied on elsewhere: other tests choose index 2 for the failed
    // recipients and 0 for all.
    EXPECT_EQ(options, (QStringList{u"Alla"_s, u"Osäker status"_s, u"Misslyckat"_s, u"Överlämnat till Mail"_s}));
    EXPECT_EQ(picker->currentIndex(), 0);

    EXPECT_EQ(button(u"delivery.selectVisible"_s)->text(), u"Markera synliga"_s);
    EXPECT_EQ(button(u"delivery.clearSelection"_s)->text(), u"Avmarkera"_s);
    // Nothing is selected yet, so clearing and both actions are disabled, while selecting the
    // visible rows needs no selection.
    EXPECT_FALSE(button(u"delivery.clearSelection"_s)->isEnabled());
    EXPECT_EQ(counter(), u"0 markerade"_s);
    EXPECT_EQ(button(u"delivery.prepareResend"_s)->text(), u"Förbered omskick…"_s);
    EXPECT_EQ(button(u"delivery.confirmManualSend"_s)->text(), u"Markera som skickat manuellt…"_s);
    EXPECT_FALSE(button(u"delivery.prepareResend"_s)->isEnabled());
    EXPECT_FALSE(button(u"delivery.confirmManualSend"_s)->isEnabled());
    EXPECT_FALSE(find<QLabel>(u"delivery.lockNotice"_s)->isVisible());

    QTableView *recipientTable = table();
    EXPECT_EQ(recipientTable->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(recipientTable->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(recipientTable->alternatingRowColors());
    EXPECT_GE(recipientTable->minimumHeight(), 230);
    QAbstractItemModel *rows = recipientTable->model();
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), u"Mottagare"_s);
    EXPECT_EQ(rows->headerData(1, Qt::Horizontal).toString(), u"Mejl"_s);
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), u"Status"_s);
    QHeaderView *header = recipientTable->horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), 190);
    EXPECT_EQ(header->sectionSize(1), 240);
    EXPECT_GE(header->sectionSize(2), 270);
    // Asking for 40 pixels shows the lower limits of the first two columns, 120 and 160, which
    // hold when there is room for them.
    header->resizeSection(0, 40);
    header->resizeSection(1, 40);
    EXPECT_EQ(header->sectionSize(0), 120);
    EXPECT_EQ(header->sectionSize(1), 160);

    // A blank name shows the address in both columns, each isolated as outside text; a failure
    // shows its message as the tooltip.
    ASSERT_EQ(rows->rowCount(), 5);
    EXPECT_EQ(rows->index(4, 0).data().toString(), u"\u2068eva@example.se\u2069"_s);
    EXPECT_EQ(rows->index(4, 1).data().toString(), u"\u2068eva@example.se\u2069"_s);
    EXPECT_EQ(rows->index(1, 2).data().toString(), u"Misslyckat"_s);
    EXPECT_TRUE(rows->index(1, 2).data(Qt::ToolTipRole).toString().contains(u"Mail avvisade meddelandet."_s));
}

// The same width must give the same layout whichever width came before, so the cases go from wide
// to narrow and back to wide.
TEST_F(RecipientRecoveryViewTest, HeaderAndActionsStandInARowWhenWideAndInAColumnWhenNarrow)
{
    show();
    view->setRunning(true); // the lock text makes the action row at its widest
    settleLayout();
    struct Case
    {
        int width;
        bool row;
    };
    for (const Case c : {Case{1100, true}, Case{380, false}, Case{1100, true}}) {
        SCOPED_TRACE(c.width);
        view->resize(c.width, 600);
        settleLayout();
        EXPECT_EQ(find<RowOrColumnBox>(u"delivery.header"_s)->isRow(), c.row);
        EXPECT_EQ(find<RowOrColumnBox>(u"delivery.actions"_s)->isRow(), c.row);
        // The controls may have different parents, so their corners are mapped into the view
        // before they are compared.
        const QRect picker(filter()->mapTo(view.get(), QPoint()), filter()->size());
        const QWidget *selectVisible = button(u"delivery.selectVisible"_s);
        const QRect selectRect(selectVisible->mapTo(view.get(), QPoint()), selectVisible->size());
        // Checks both directions at once: in a column the button starts at or below the bottom of
        // the filter, and in a row it must not.
        EXPECT_EQ(selectRect.top() >= picker.bottom(), !c.row);
        const QWidget *resend = button(u"delivery.prepareResend"_s);
        const QWidget *notice = find<QLabel>(u"delivery.lockNotice"_s);
        // The lock notice follows the same rule against the resend button. This catches a box that
        // reports the right direction without having moved its contents.
        EXPECT_EQ(notice->mapTo(view.get(), QPoint()).y() >= resend->mapTo(view.get(), QPoint()).y() + resend->height(),
                  !c.row);
        EXPECT_LE(view->findChild<QWidget *>(u"delivery.actions"_s)->geometry().right(), view->width());
    }
}

// The widths come from a static function, so the arithmetic can be checked without showing a
// table. The ideal widths add up to 700 and the minimums to 440, and the cases lie above, on,
// between and below those sums.
TEST(RecipientRecoveryViewColumnsTest, ColumnsShrinkTogetherAndNeverOverflowTheTable)
{
    struct Case
    {
        const char *name;
        int available;
        std::array<int, 3> widths;
    };
    // For 570 the space is 130 above the minimums out of a possible 260, so each column gets half
    // of its own slack: 120 + 35, 160 + 40 and 160 + 55. For 220, half of 440, each minimum is
    // halved. Above 700 the first two stay at 190 and 240 and the status column takes what is
    // left, 570 of 1000.
    const Case cases[] = {
        {"room for the ideals: the status column takes the rest", 1000, {190, 240, 570}},
        {"exactly the ideals", 700, {190, 240, 270}},
        {"half-way between the sums shrinks each half-way", 570, {155, 200, 215}},
        {"exactly the minimums", 440, {120, 160, 160}},
        {"below the minimums all three are cut in their proportions", 220, {60, 80, 80}},
        {"nothing", 0, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<int, 3> widths = RecipientRecoveryView::fittedColumnWidths(c.available);
        EXPECT_EQ(widths, c.widths);
        // The three widths must use up the space exactly, so rounding may neither leave a gap nor
        // cause a horizontal scroll bar.
        EXPECT_EQ(widths.at(0) + widths.at(1) + widths.at(2), c.available);
    }
}

TEST_F(RecipientRecoveryViewTest, ANarrowTableNeedsNoHorizontalScrolling)
{
    show();
    // The last width is large again, to show that columns narrowed earlier don't stay that way or
    // exceed the table once it has grown.
    for (const int width : {440, 360, 1100}) {
        SCOPED_TRACE(width);
        view->resize(width, 600);
        settleLayout();
        QTableView *recipientTable = table();
        const QHeaderView *header = recipientTable->horizontalHeader();
        EXPECT_LE(header->length(), recipientTable->viewport()->width());
        EXPECT_EQ(recipientTable->horizontalScrollBar()->maximum(), 0);
        // A column dragged narrower than its fitted width springs back to it.
        const int fitted = header->sectionSize(1);
        recipientTable->horizontalHeader()->resizeSection(1, 10);
        // Where the column is fitted at 240, dragging stops at its usual minimum of 160. In a
        // table too narrow for the minimums the fitted width is below 160, and that smaller figure
        // is the limit, since 160 would overflow.
        EXPECT_EQ(header->sectionSize(1), std::min(fitted, 160));
    }
}

// Follows a selection from the button through the table, the view's model, the counter and the
// actions, and then shows that a new filter drops it.
TEST_F(RecipientRecoveryViewTest, SelectingTheVisibleFailedRecipientsAndChangingTheFilter)
{
    show();
    filter()->setCurrentIndex(2);
    ASSERT_EQ(filter()->currentText(), u"Misslyckat"_s);
    EXPECT_EQ(table()->model()->rowCount(), 2);

    click(u"delivery.selectVisible"_s);

    EXPECT_EQ(selectedEmails(), (QStringList{u"bo@example.se"_s, u"eva@example.se"_s}));
    // The model holds the ids of recipients, not row numbers. Bo and Eva are rows 0 and 1 under
    // this filter but 1 and 4 in the campaign.
    EXPECT_EQ(view->model().selection(), (QSet<QUuid>{recipients.at(1).id, recipients.at(4).id}));
    EXPECT_EQ(counter(), u"2 markerade"_s);
    EXPECT_TRUE(button(u"delivery.clearSelection"_s)->isEnabled());
    EXPECT_TRUE(button(u"delivery.prepareResend"_s)->isEnabled());
    EXPECT_TRUE(button(u"delivery.confirmManualSend"_s)->isEnabled());

    // Both recipients are still listed under the wider filter, yet the selection is emptied, so an
    // action can't apply to a choice made in another list.
    filter()->setCurrentIndex(0);

    EXPECT_EQ(counter(), u"0 markerade"_s);
    EXPECT_TRUE(selectedEmails().isEmpty());
    EXPECT_FALSE(button(u"delivery.prepareResend"_s)->isEnabled());
}

// The actions have different conditions. A message already handed over can be sent again but has
// nothing to confirm, and a single recipient that doesn't qualify disables the action for the
// whole selection.
TEST_F(RecipientRecoveryViewTest, RowsSelectedInTheTableDecideTheActions)
{
    show();
    selectRows({0}); // handed over only
    EXPECT_EQ(counter(), u"1 markerade"_s);
    EXPECT_TRUE(button(u"delivery.prepareResend"_s)->isEnabled());
    EXPECT_FALSE(button(u"delivery.confirmManualSend"_s)->isEnabled());

    // Bo, in row 1, has failed and would allow both actions alone. Dan, in row 3, is pending and
    // blocks them both.
    selectRows({1, 3}); // a pending recipient among them
    EXPECT_EQ(counter(), u"2 markerade"_s);
    EXPECT_FALSE(button(u"delivery.prepareResend"_s)->isEnabled());
    EXPECT_FALSE(button(u"delivery.confirmManualSend"_s)->isEnabled());

    click(u"delivery.clearSelection"_s);
    EXPECT_EQ(counter(), u"0 markerade"_s);
    EXPECT_TRUE(selectedEmails().isEmpty());
}

// A run blocks what would change a recipient's status. Looking and choosing remain possible, so
// the selection can be made ready while the run goes on.
TEST_F(RecipientRecoveryViewTest, ARunLocksTheActionsButNotFilteringAndSelecting)
{
    show();
    view->setRunning(true);

    filter()->setCurrentIndex(2);
    click(u"delivery.selectVisible"_s);

    EXPECT_EQ(counter(), u"2 markerade"_s);
    EXPECT_FALSE(button(u"delivery.prepareResend"_s)->isEnabled());
    EXPECT_FALSE(button(u"delivery.confirmManualSend"_s)->isEnabled());
    QLabel *notice = find<QLabel>(u"delivery.lockNotice"_s);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), u"Avsluta eller avboka utskicket innan du ändrar mottagarstatus."_s);

    // The selection made during the run is still there, so the action becomes available without
    // choosing again.
    view->setRunning(false);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(button(u"delivery.confirmManualSend"_s)->isEnabled());
}

// Goes all the way from the selection to the stored campaign. The text of the alert is compared in
// full because it tells the user that nothing is sent and that the confirmation is kept in the
// history.
TEST_F(RecipientRecoveryViewTest, TheManualConfirmationMarksTheSelectionSentAfterTheAlert)
{
    show();
    filter()->setCurrentIndex(2);
    click(u"delivery.selectVisible"_s);
    click(u"delivery.confirmManualSend"_s);

    QMessageBox *box = alert(u"delivery.manualAlert"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), u"Bekräfta att mejlen har skickats"_s);
    EXPECT_EQ(box->informativeText(),
              u"Du bekräftar att de markerade mejlen finns i Skickat i Apple Mail. Inga mejl "
              "skickas. Din bekräftelse sparas i historiken."_s);
    EXPECT_EQ(box->findChild<QPushButton *>(u"delivery.manualAlert.cancel"_s)->text(), u"Avbryt"_s);
    QPushButton *confirm = box->findChild<QPushButton *>(u"delivery.manualAlert.confirm"_s);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), u"Markera som skickat manuellt"_s);
    QTest::mouseClick(confirm, Qt::LeftButton);

    const Campaign &after = storedCampaign(campaignID);
    // These are indexes into the whole campaign, not rows of the filtered table: Bo and Eva, the
    // two failed recipients.
    for (int row : {1, 4}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(after.recipients.at(row).status, RecipientStatus::sentViaMail);
        EXPECT_EQ(after.recipients.at(row).statusMessage, u"Bekräftat skickat manuellt"_s);
    }
    ASSERT_TRUE(after.deliveryLog);
    // One log entry is written for each confirmed recipient, so the history has two.
    ASSERT_EQ(after.deliveryLog->size(), 2);
    EXPECT_EQ(after.deliveryLog->first().status, DeliveryLogStatus::manualSent);
    EXPECT_EQ(counter(), u"0 markerade"_s);
    // The failed filter now shows nobody.
    EXPECT_EQ(table()->model()->rowCount(), 0);
}

// Cancelling must leave the stored status alone and also keep the selection, so the user can go on
// from where they were.
TEST_F(RecipientRecoveryViewTest, CancellingAnAlertChangesNothing)
{
    show();
    selectRows({1});
    click(u"delivery.confirmManualSend"_s);
    QMessageBox *box = alert(u"delivery.manualAlert"_s);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->findChild<QPushButton *>(u"delivery.manualAlert.cancel"_s), Qt::LeftButton);

    EXPECT_EQ(storedCampaign(campaignID).recipients.at(1).status, RecipientStatus::failed);
    EXPECT_EQ(counter(), u"1 markerade"_s);
}

// The conditions held when the alert opened but no longer hold when it is answered. They have to
// be checked again at the confirmation, since disabling the button behind the alert doesn't stop
// an answer already on its way.
TEST_F(RecipientRecoveryViewTest, ARunStartedWhileTheAlertIsOpenMakesTheConfirmationDoNothing)
{
    show();
    selectRows({1});
    click(u"delivery.confirmManualSend"_s);
    QMessageBox *box = alert(u"delivery.manualAlert"_s);
    ASSERT_NE(box, nullptr);
    view->setRunning(true);
    QTest::mouseClick(box->findChild<QPushButton *>(u"delivery.manualAlert.confirm"_s), Qt::LeftButton);

    EXPECT_EQ(storedCampaign(campaignID).recipients.at(1).status, RecipientStatus::failed);
}

TEST_F(RecipientRecoveryViewTest, AResendCreatesTheCampaignAndEmptiesTheSelection)
{
    Campaign c = finishedCampaign(recipients);
    // The message is kept before show is called, because show is what puts the campaign in the
    // store and a resend is built from what is stored there.
    keepMessage(c, recipients.at(1));
    show(c);
    selectRows({1});
    click(u"delivery.prepareResend"_s);

    QMessageBox *box = alert(u"delivery.resendAlert"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), u"Förbered omskick?"_s);
    EXPECT_EQ(box->icon(), QMessageBox::Warning) << "a resend may mail someone twice";
    // The alert must show the model's own text, and the next check pins how that text begins, with
    // the number of recipients selected.
    EXPECT_EQ(box->informativeText(), view->model().resendConfirmationMessage());
    EXPECT_TRUE(box->informativeText().startsWith(u"Ett separat utskick skapas för 1 mottagare."_s));
    EXPECT_EQ(box->findChild<QPushButton *>(u"delivery.resendAlert.cancel"_s)->text(), u"Avbryt"_s);
    QPushButton *confirm = box->findChild<QPushButton *>(u"delivery.resendAlert.confirm"_s);
    EXPECT_EQ(confirm->text(), u"Förbered omskick"_s);
    QTest::mouseClick(confirm, Qt::LeftButton);

    // The resend is a campaign of its own and the source remains, which makes two. The new one
    // comes first in the store and points back to its source by id.
    ASSERT_EQ(m_store->campaigns().size(), 2);
    EXPECT_EQ(m_store->campaigns().first().resendSourceCampaignID, campaignID);
    EXPECT_EQ(alert(u"delivery.errorAlert"_s), nullptr);
    EXPECT_EQ(counter(), u"0 markerade"_s);
}

// A resend the store refuses must leave everything as it was. The user gets the reason, no
// campaign is added, and the selection stays so that the attempt can be repeated.
TEST_F(RecipientRecoveryViewTest, ARefusedResendShowsTheStoresTextAndKeepsTheSelection)
{
    Campaign c = finishedCampaign(recipients);
    // The last argument makes this the case of a lost attachment, which is the reason the store
    // gives below.
    keepMessage(c, recipients.at(1), true);
    show(c);
    selectRows({1});
    click(u"delivery.prepareResend"_s);
    QTest::mouseClick(alert(u"delivery.resendAlert"_s)->findChild<QPushButton *>(u"delivery.resendAlert.confirm"_s),
                      Qt::LeftButton);

    QMessageBox *error = alert(u"delivery.errorAlert"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), u"Åtgärden kunde inte slutföras"_s);
    EXPECT_EQ(error->informativeText(),
              u"En ursprunglig bilaga saknas. Återställ filen innan du förbereder omskicket."_s);
    EXPECT_EQ(m_store->campaigns().size(), 1);
    // The counter and the table are both checked, as they could disagree after a failed action.
    EXPECT_EQ(counter(), u"1 markerade"_s);
    EXPECT_EQ(selectedEmails(), QStringList{u"bo@example.se"_s});

    QPushButton *ok = error->findChild<QPushButton *>(u"delivery.errorAlert.ok"_s);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u"OK"_s);
    QTest::mouseClick(ok, Qt::LeftButton);
    // Closing the error must not clear the selection either, so the counter is read once more
    // afterwards.
    EXPECT_EQ(alert(u"delivery.errorAlert"_s), nullptr);
    EXPECT_EQ(counter(), u"1 markerade"_s);
}

// The buttons must follow the suppression list while a selection stands, without a new click or
// filter change to refresh them.
TEST_F(RecipientRecoveryViewTest, AnAddressSuppressedLaterDisablesTheResend)
{
    show();
    selectRows({1});
    ASSERT_TRUE(button(u"delivery.prepareResend"_s)->isEnabled());

    m_store->suppression().add({u"bo@example.se"_s}, SuppressionReason::manual);

    EXPECT_FALSE(button(u"delivery.prepareResend"_s)->isEnabled());
    // Marking as sent by hand mails nobody, so a suppressed address does not prevent it.
    EXPECT_TRUE(button(u"delivery.confirmManualSend"_s)->isEnabled());
}

TEST(RecoveryTableModelTest, PassesTheItemModelTester)
{
    RecoveryTableModel model;
    // The tester is attached while the model is empty, so it watches each later change. In fatal
    // mode a wrong signal or index ends the run at once, which is why this test needs few checks
    // of its own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<Recipient> first = {runRecipient(u"Ada"_s, u"ada@example.se"_s, RecipientStatus::sentViaMail),
                                    runRecipient(u"Bo"_s, u"bo@example.se"_s, RecipientStatus::failed)};
    model.setRecipients(first);
    // The steps ask for different updates: filling an empty model, changing a status with the rows
    // unchanged, dropping the first row while the second stays, and removing the rest.
    QList<Recipient> changed = first;
    changed[1].status = RecipientStatus::sentViaMail;
    model.setRecipients(changed);
    model.setRecipients({first.at(1)});
    model.setRecipients({});
    EXPECT_EQ(model.rowCount(), 0);
}

// Names, addresses and failure messages come from outside, so each hostile text is placed in all
// three. The two columns must show it in its isolated form, and the tooltip must come to the same
// text.
TEST(RecoveryTableModelTest, ShowsOutsideTextIsolatedAndNeverAsMarkupEvenInTheTooltip)
{
    for (const HostileText &hostile : hostileTexts()) {
        SCOPED_TRACE(hostile.name);
        RecoveryTableModel model;
        Recipient failed = runRecipient(hostile.text, hostile.text, RecipientStatus::failed);
        failed.statusMessage = hostile.text;
        model.setRecipients({failed});
        EXPECT_EQ(model.index(0, RecoveryTableModel::nameColumn).data().toString(), hostile.shown);
        EXPECT_EQ(model.index(0, RecoveryTableModel::emailColumn).data().toString(), hostile.shown);
        // A tool tip is read as markup when it looks like it: what it shows is the text itself.
        QTextDocument tip;
        // A QTextDocument reads the tooltip as HTML, much as a rich tooltip would be read. If
        // markup in the text had been left unescaped, it would disappear from the plain text and
        // the comparison would fail.
        tip.setHtml(model.index(0, RecoveryTableModel::statusColumn).data(Qt::ToolTipRole).toString());
        EXPECT_EQ(tip.toPlainText(), hostile.shown);
    }
}

TEST(RecoveryStatusDelegateTest, TheMessageTakesAtMostTwoLines)
{
    const QFont font = RecoveryStatusDelegate::messageFont(QApplication::font());
    const QString longMessage =
        u"Mail svarade inte i tid och det är oklart om meddelandet skickades. Kontrollera Skickat och Utkorgen."_s;
    // At 120 pixels the message needs more than two lines. The first line is an unchanged
    // beginning of the message, and the second is cut and ends in an ellipsis to show that more
    // follows.
    const QStringList lines = RecoveryStatusDelegate::messageLines(longMessage, font, 120);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(longMessage.startsWith(lines.first()));
    EXPECT_TRUE(lines.last().endsWith(u'…'));
    // A text that fits is returned whole, without an ellipsis, and an empty one gives no lines at
    // all, so it takes up no height.
    EXPECT_EQ(RecoveryStatusDelegate::messageLines(u"Kort"_s, font, 120), QStringList{u"Kort"_s});
    EXPECT_TRUE(RecoveryStatusDelegate::messageLines(QString(), font, 120).isEmpty());
}

} // namespace
