#include "SendStepTestSupport.h"

#include "views/send/RunProgressCard.h"
#include "views/send/SendActionRow.h"
#include "views/send/SendReadinessCard.h"
#include "views/send/SendStepView.h"

#include <QCoroTask>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

QString labelText(const QWidget &parent, const QString &name)
{
    return parent.findChild<QLabel *>(name)->text();
}

bool shown(const QWidget &parent, const QString &name)
{
    return !parent.findChild<QWidget *>(name)->isHidden();
}

TEST(RunProgressCardTest, DrawsTheRunStateItIsGiven)
{
    struct Case
    {
        const char *name;
        SendRunState state;
        QString count;
        int bar;
        bool recipientShown;
        bool paused;
        bool errorShown;
    };
    SendRunState empty;
    empty.running = true;
    empty.phaseText = u"Förbereder"_s;
    SendRunState going = empty;
    going.completed = 1;
    going.total = 4;
    going.currentRecipientName = u"Ada Lund"_s;
    SendRunState paused = going;
    paused.paused = true;
    paused.phaseText = u"Pausad"_s;
    paused.lastError = u"Mail svarar inte."_s;
    const QList<Case> cases{
        {"nothing to send", empty, u"0 av 0"_s, 0, false, false, false},
        {"one of four", going, u"1 av 4"_s, 250, true, false, false},
        {"paused with an error", paused, u"1 av 4"_s, 250, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RunProgressCard card;
        card.setRunState(c.state);
        EXPECT_EQ(labelText(card, u"send-progress-phase"_s), c.state.phaseText);
        EXPECT_EQ(labelText(card, u"send-progress-count"_s), c.count);
        EXPECT_EQ(shown(card, u"send-progress-recipient"_s), c.recipientShown);
        auto *bar = card.findChild<QProgressBar *>(u"send-progress-bar"_s);
        EXPECT_EQ(bar->value(), c.bar);
        EXPECT_EQ(bar->accessibleName(), u"Utskickets förlopp"_s);
        EXPECT_EQ(bar->accessibleDescription(), c.count + u" behandlade"_s);
        EXPECT_EQ(shown(card, u"send-pause"_s), !c.paused);
        EXPECT_EQ(shown(card, u"send-resume"_s), c.paused);
        EXPECT_EQ(shown(card, u"send-progress-error"_s), c.errorShown);
        if (c.errorShown) {
            EXPECT_EQ(card.findChild<QWidget *>(u"send-progress-error"_s)->findChildren<QLabel *>().last()->text(),
                      *c.state.lastError);
        }
    }
}

class SendRunViewTest : public SendStepFixture
{
protected:
    std::unique_ptr<SendStepView> showStep(const QUuid &id)
    {
        SendStepModel::Inputs in = inputs(id);
        in.showCampaign = [this](const QUuid &shown) { m_shownCampaigns.append(shown); };
        auto view = std::make_unique<SendStepView>(SendStepView::Inputs{std::move(in), nullptr});
        view->resize(1000, 700);
        view->show();
        settle();
        m_gate.releaseLatest();
        settle();
        return view;
    }

    void finishRun()
    {
        m_handoffs->set();
        settleUntil([this] { return !m_sending->service().runState().running; });
    }
    // Turns the event loop until `done` holds: the run goes on after its saves, which report back
    // from the writer thread, so one turn may not see it on a busy machine. The limit only ends a
    // test that already failed.
    static void settleUntil(const std::function<bool()> &done)
    {
        EXPECT_TRUE(QTest::qWaitFor(done, 30000));
        settle();
    }

    QList<QUuid> m_shownCampaigns;
};

TEST_F(SendRunViewTest, ANotReadyCampaignsButtonsAreDisabledAndSayWhatIsMissing)
{
    // The mail client of the plain fixture offers no sender.
    const std::unique_ptr<SendStepView> view = showStep(addCampaign(sendableCampaign()));
    SendActionRow *row = view->actionRow();
    ASSERT_NE(row, nullptr);
    const QString guidance = view->readinessCard()->guidance();
    EXPECT_EQ(guidance, u"Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen."_s);
    for (QPushButton *button : {row->scheduleButton(), row->sendButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), guidance);
        EXPECT_EQ(button->accessibleDescription(), guidance);
    }
    view->model().requestSendConfirmation();
    EXPECT_FALSE(view->model().confirmsSending()) << "nothing opens for a campaign that is not ready";
}

TEST_F(SendRunViewTest, SendingNowGoesThroughTheConfirmationToAPausableRun)
{
    offerSenderAndHoldHandoffs();
    const QUuid id = addCampaign(sendableCampaign());
    const std::unique_ptr<SendStepView> view = showStep(id);
    SendActionRow *row = view->actionRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sendButton()->text(), u"Skicka 2 mejl nu"_s);
    EXPECT_EQ(row->scheduleButton()->text(), u"Schemalägg…"_s);
    ASSERT_TRUE(row->sendButton()->isEnabled()) << view->readinessCard()->title().toStdString();
    EXPECT_EQ(row->sendButton()->toolTip(), u"Öppna bekräftelsen för att skicka utskicket nu"_s);

    row->sendButton()->click();
    settle();
    QMessageBox *alert = view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objectName(), u"send-confirmation"_s);
    alert->findChild<QPushButton *>(u"send-confirmation-confirm"_s)->click();
    // The run goes on after its saves: the first message is then being handed over.
    settleUntil([&] { return *m_handoffsHeld == 1; });
    EXPECT_TRUE(m_sending->service().runState().isRunning(id));
    RunProgressCard *card = view->progressCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(view->findChild<QWidget *>(u"send-progress"_s)->objectName(), u"send-progress"_s);

    card->findChild<QPushButton *>(u"send-pause"_s)->click();
    settle();
    EXPECT_TRUE(m_sending->service().runState().paused);
    // The message being handed over completes first; the card shows the phase the service tells.
    EXPECT_EQ(labelText(*view->progressCard(), u"send-progress-phase"_s), m_sending->service().runState().phaseText);
    EXPECT_TRUE(shown(*view->progressCard(), u"send-resume"_s));
    EXPECT_FALSE(shown(*view->progressCard(), u"send-pause"_s));

    // Cancelling while paused clears the pause: the run ends after the message being handed over.
    view->progressCard()->findChild<QPushButton *>(u"send-cancel"_s)->click();
    settle();
    EXPECT_EQ(labelText(*view->progressCard(), u"send-progress-phase"_s),
              u"Avslutar säkert efter aktuellt meddelande"_s);
    EXPECT_TRUE(shown(*view->progressCard(), u"send-pause"_s));

    finishRun();
    EXPECT_FALSE(m_sending->service().runState().running);
    EXPECT_EQ(view->progressCard(), nullptr) << "the readiness card is back once the run ended";
}

TEST_F(SendRunViewTest, AnotherCampaignsRunIsPointedTo)
{
    offerSenderAndHoldHandoffs();
    const QUuid running = addCampaign(sendableCampaign());
    const QUuid waiting = addCampaign(sendableCampaign());
    QCoro::waitFor(m_sending->service().startRun(running));
    settle();
    ASSERT_TRUE(m_sending->service().runState().isRunning(running));

    const std::unique_ptr<SendStepView> view = showStep(waiting);
    QWidget *notice = view->findChild<QWidget *>(u"send-another-run"_s);
    ASSERT_NE(notice, nullptr);
    notice->findChild<QPushButton *>(u"send-show-running"_s)->click();
    EXPECT_EQ(m_shownCampaigns, QList<QUuid>{running});

    QCoro::waitFor(m_sending->service().cancelSafely());
    finishRun();
    EXPECT_NE(view->readinessCard(), nullptr) << "the notice goes with the other run";
}

} // namespace
