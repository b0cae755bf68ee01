/*
 * Drives the real send step widget with clicks, resizes and document edits, and checks what it
 * then shows. Each test stores a campaign and builds the view over the fixture's services; showing
 * the view starts a preparation pass whose work waits at the gate. Once that is released and the
 * event loop has turned, the dashboard can be used, while a failure leaves the preparation card
 * up. An edit to the document makes the figures stale until a newer pass is released. Widgets are
 * often found by object name and compared with Swedish texts, so changing either in the views
 * affects these tests.
 */
#include "SendStepTestSupport.h"

#include "sending/SendingService.h"
#include "store/CampaignDocument.h"
#include "support/RecordBuilders.h"
#include "views/send/RecipientRecoveryView.h"
#include "views/send/SendLogCards.h"
#include "views/send/SendPreparationCard.h"
#include "views/send/SendStepView.h"
#include "views/send/SendSummaryStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class SendStepViewTest : public SendStepFixture
{
protected:
    SendStepViewTest()
    {
        Campaign campaign = sendableCampaign();
        // Together with the two pending recipients this makes four: 2 waiting, 1 handed over and 1
        // failed. The summary tiles and the status hint are checked against these numbers.
        campaign.recipients.append(recipient(u"cy@kund.example"_s, RecipientStatus::sentViaMail));
        campaign.recipients.append(recipient(u"di@kund.example"_s, RecipientStatus::failed));
        // The campaign has to be stored first, since inputs() looks its document up by this id.
        m_id = addCampaign(campaign);
        m_view = std::make_unique<SendStepView>(SendStepView::Inputs{.model = inputs(m_id), .accessibility = nullptr});
        m_view->resize(1000, 700);
    }

    // Does for the view what prepare() does for a model, with show() in place of start().
    void showPrepared()
    {
        m_view->show();
        settle();
        m_gate.releaseLatest();
        settle();
    }

    // Makes the dashboard's viewport exactly `width` wide.
    void setAvailableWidth(int width)
    {
        QScrollArea *dashboard = m_view->dashboard();
        // The difference between the dashboard and its viewport is what the frame and any scroll
        // bar take. If that were 10, a viewport of 876 would need a view 886 wide.
        m_view->resize(width + dashboard->width() - dashboard->viewport()->width(), 700);
        settle();
    }

    template<typename T>
    T *find(const QString &name) const
    {
        return m_view->findChild<T *>(name);
    }

    QUuid m_id;
    // Declared in the derived class, so it is destroyed before the fixture's gate, services and
    // store that it works on.
    std::unique_ptr<SendStepView> m_view;
};

TEST_F(SendStepViewTest, ThePreparationCardSaysWhatIsCheckedAndAFailureWithoutTheBar)
{
    m_view->show();
    settle();
    // The clock stands still by itself, so this lets anything put off by up to 0.2 seconds happen
    // without a real wait.
    m_clock.advance(0.2);
    SendPreparationCard *card = m_view->preparationCard();
    ASSERT_TRUE(card->isVisible());
    EXPECT_FALSE(m_view->dashboard()->isVisible());
    auto *bar = card->findChild<QProgressBar *>();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 240);
    EXPECT_EQ(bar->accessibleName(), u"Förbereder Skicka"_s);
    EXPECT_EQ(find<QLabel>(u"send-preparation-title"_s)->text(), u"Förbereder Skicka"_s);

    // Fails the first pass with an ordinary error, not a cancellation. The card then stays up,
    // with a new title and without the bar.
    m_gate.release(0, std::make_exception_ptr(std::runtime_error("disk")));
    settle();
    EXPECT_EQ(find<QLabel>(u"send-preparation-title"_s)->text(), u"Förberedelsen avbröts"_s);
    EXPECT_FALSE(bar->isVisible());

    QTest::mouseClick(find<QPushButton>(u"send-preparation-back"_s), Qt::LeftButton);
    // Read back from the store, so the click has to have changed the campaign itself and not only
    // the view.
    EXPECT_EQ(stored(m_id).step, CampaignStep::review);
}

TEST_F(SendStepViewTest, AScheduledCampaignsPreparationCardOffersNoWayBackToReview)
{
    // Scheduled before the view is shown; the failure below is the same as in the test above, so
    // the schedule alone accounts for the missing button.
    document(m_id).update([this](Campaign &c) { scheduleAt(c, m_clock.now().addingSeconds(3600)); });
    m_view->show();
    settle();
    m_gate.release(0, std::make_exception_ptr(std::runtime_error("disk")));
    settle();
    // A button inside a hidden card is never visible, so the next check means something only while
    // the card itself shows.
    ASSERT_TRUE(m_view->preparationCard()->isVisible());
    EXPECT_FALSE(find<QPushButton>(u"send-preparation-back"_s)->isVisible());
}

TEST_F(SendStepViewTest, TheColumnsFollowTheAvailableWidth)
{
    showPrepared();
    QWidget *left = find<QWidget>(u"send-left-column"_s);
    QWidget *right = find<QWidget>(u"send-right-column"_s);
    struct Case
    {
        int width;
        bool sideBySide;
        int left;
        int right;
    };
    // The same widths as in the test of SendDashboardGeometry, now measured on the laid-out
    // widgets. 875 and 876 are the two sides of the switch, and at 1300 each column has stopped at
    // 522.
    for (const Case &c :
         QList<Case>{{875, false, 835, 835}, {876, true, 460, 360}, {1000, true, 472, 472}, {1300, true, 522, 522}}) {
        SCOPED_TRACE(c.width);
        setAvailableWidth(c.width);
        EXPECT_EQ(m_view->geometry().sideBySide, c.sideBySide);
        EXPECT_EQ(left->width(), c.left);
        EXPECT_EQ(right->width(), c.right);
        // Side by side the columns share a top edge; stacked, the right one lies below the left.
        if (c.sideBySide)
            EXPECT_EQ(left->y(), right->y());
        else
            EXPECT_GT(right->y(), left->y());
    }
}

TEST_F(SendStepViewTest, TheSummaryTilesShowTheCountsAndSpeakAsOne)
{
    showPrepared();
    SendSummaryStrip *strip = m_view->summaryStrip();
    EXPECT_EQ(strip->tile(0)->accessibleName(), u"Överlämnat till Mail, 1"_s);
    EXPECT_EQ(strip->tile(1)->accessibleName(), u"Väntar, 2"_s);
    EXPECT_EQ(strip->tile(2)->accessibleName(), u"Behöver kontroll, 1"_s);
}

TEST_F(SendStepViewTest, StaleFiguresStayVisibleButCannotBeUsed)
{
    showPrepared();
    ASSERT_TRUE(m_view->dashboard()->isEnabled());
    // A new title changes none of the counts, yet it makes the figures stale. There is no turn of
    // the event loop before the checks, so the dashboard has to be disabled within the update
    // itself.
    document(m_id).update([](Campaign &c) { c.title = u"Nytt namn"_s; });
    EXPECT_TRUE(m_view->dashboard()->isVisible());
    EXPECT_FALSE(m_view->dashboard()->isEnabled());
    m_clock.advance(0.2);
    EXPECT_TRUE(m_view->preparationCard()->isVisible());
}

TEST_F(SendStepViewTest, ACampaignWithAFailedRecipientOpensItsStatusListAndTheToggleClosesIt)
{
    showPrepared();
    RecipientStatusCard *status = m_view->recipientStatusCard();
    // Nobody has clicked yet: the failed recipient alone opens the list.
    ASSERT_NE(status->recoveryView(), nullptr);
    EXPECT_FALSE(find<QLabel>(u"send-recipient-status-hint"_s)->isVisible());
    // Narrowed and chosen from, then hidden: the next opening starts fresh.
    status->recoveryView()->findChild<QComboBox *>(u"delivery.filter"_s)->setCurrentIndex(2);
    QTest::mouseClick(status->recoveryView()->findChild<QPushButton *>(u"delivery.selectVisible"_s), Qt::LeftButton);
    // Without a selection here, the empty one expected after reopening would prove nothing.
    ASSERT_FALSE(status->recoveryView()->model().selection().isEmpty());

    QTest::mouseClick(find<QPushButton>(u"send-recipient-status-toggle"_s), Qt::LeftButton);
    settle();
    // Closing removes the list view altogether, so a pointer to it must not be kept across the
    // toggle.
    EXPECT_EQ(status->recoveryView(), nullptr);
    EXPECT_EQ(find<QPushButton>(u"send-recipient-status-toggle"_s)->text(), u"Visa"_s);
    QLabel *hint = find<QLabel>(u"send-recipient-status-hint"_s);
    EXPECT_TRUE(hint->isVisible());
    // Every recipient, whatever the status.
    EXPECT_EQ(hint->text(), u"4 mottagare · öppna bara listan när du behöver kontrollera enskilda statusar."_s);

    QTest::mouseClick(find<QPushButton>(u"send-recipient-status-toggle"_s), Qt::LeftButton);
    settle();
    // This is a new view with its own model, which is why the filter is back at all and the
    // selection is empty.
    ASSERT_NE(status->recoveryView(), nullptr);
    EXPECT_EQ(status->recoveryView()->model().filter(), RecipientStatusFilter::all);
    EXPECT_TRUE(status->recoveryView()->model().selection().isEmpty());
    EXPECT_FALSE(status->recoveryView()->model().isRunning());
}

TEST_F(SendStepViewTest, ExportWaitsForTheFirstLogEntry)
{
    showPrepared();
    QPushButton *exportButton = find<QPushButton>(u"send-export-log"_s);
    EXPECT_FALSE(exportButton->isEnabled()) << "no entry yet";
    // An entry with default values is enough, since only the presence of an entry matters.
    document(m_id).update([](Campaign &c) { c.deliveryLog = QList<DeliveryLogEntry>{DeliveryLogEntry()}; });
    settle();
    // The edit began a second pass, and the button follows its figures. The first pass is still in
    // the gate's list, so the latest one is the one to release.
    m_gate.releaseLatest();
    settle();
    EXPECT_TRUE(exportButton->isEnabled());
}

TEST_F(SendStepViewTest, AFailedExportRaisesItsAlertAndOkClearsIt)
{
    // Logged before the view is shown, so the first pass already has the entry and the export
    // button is enabled at once.
    document(m_id).update([](Campaign &c) { c.deliveryLog = QList<DeliveryLogEntry>{DeliveryLogEntry()}; });
    showPrepared();
    QPushButton *exportButton = find<QPushButton>(u"send-export-log"_s);
    ASSERT_TRUE(exportButton->isEnabled());
    // The folder "missing" is never created, so no file can be opened there and the export has to
    // fail.
    m_savePath = QDir(m_dir.path()).filePath(u"missing/logg.csv"_s);

    QTest::mouseClick(exportButton, Qt::LeftButton);

    QMessageBox *alert = m_view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Loggen kunde inte exporteras"_s);
    ASSERT_EQ(alert->buttons().size(), 1);
    alert->buttons().first()->click();
    // Closing the alert has to clear the error in the model as well.
    EXPECT_FALSE(m_view->model().exportError().has_value());
}

TEST_F(SendStepViewTest, AReminderProblemFoundBeforeTheStepWasShownIsSaidWhenItShows)
{
    // Refused before scheduling, so that setting up the reminder fails and leaves its issue with
    // the service.
    m_sending->notifications().setAuthorization(FakeNotificationCenter::Authorization::refused);
    SendingService &sending = m_sending->service();
    CampaignSchedule schedule;
    schedule.scheduledAt = m_clock.now().addingSeconds(3600);
    // Turns the event loop until scheduling has finished, so the issue exists before the view is
    // first shown.
    QCoro::waitFor(sending.schedule(document(m_id), schedule));
    ASSERT_TRUE(sending.notificationIssue().has_value());

    showPrepared();
    QMessageBox *alert = m_view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), u"Påminnelsen kunde inte aktiveras"_s);
    EXPECT_EQ(alert->informativeText(), *sending.notificationIssue());
    // Showing the step again must keep the alert that is already open, hence the comparison of
    // pointers.
    m_view->hide();
    m_view->show();
    EXPECT_EQ(m_view->openAlert(), alert) << "shown once";

    alert->buttons().first()->click();
    EXPECT_FALSE(sending.notificationIssue().has_value()) << "OK clears it";
}

} // namespace
