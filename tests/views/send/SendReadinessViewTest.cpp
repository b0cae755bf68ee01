/*
 * Checks the send step's readiness checklist and its confirmation box on a view that is already
 * prepared. The fixture class adds a sendable campaign, shows the view and lets the first
 * preparation pass through the gate, so the tests begin with figures on screen. From there they
 * edit the stored campaign and let another pass run, or set the model's confirmation flag and
 * click in the box the view opens for it. Results are read from the widgets, the sending service's
 * run state and the stored campaign.
 */
#include "SendStepTestSupport.h"

#include "store/CampaignDocument.h"
#include "support/RecordBuilders.h"
#include "views/send/SendReadinessCard.h"
#include "views/send/SendStepView.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

class SendReadinessViewTest : public SendStepFixture
{
protected:
    SendReadinessViewTest()
    {
        m_id = addCampaign(sendableCampaign());
        m_view = std::make_unique<SendStepView>(SendStepView::Inputs{.model = inputs(m_id), .accessibility = nullptr});
        m_view->resize(1000, 700);
        m_view->show();
        settle();
        // The order matters: the first settle brings the pass to the gate, the release ends its
        // work, and the second settle carries the figures to the widgets. Before the first settle
        // there would be no held pass to release.
        m_gate.releaseLatest();
        settle();
    }

    QUuid m_id;
    // Destroyed before the members of the base class, so the view goes while m_gate and m_sending
    // still exist.
    std::unique_ptr<SendStepView> m_view;
};

TEST_F(SendReadinessViewTest, TheStateColumnShowsTheReadinessOfTheCampaignWithItsChecklist)
{
    SendReadinessCard *card = m_view->readinessCard();
    ASSERT_NE(card, nullptr);
    // The mail client offers no sender in this fixture.
    EXPECT_EQ(card->title(), u"Kontrollera valda avsändare"_s);
    EXPECT_EQ(card->guidance(), u"Gå till Skriv, anslut Apple Mail och kontrollera alla adresser i avsändarplanen."_s);
    // Looks up the card and its labels on each call, so the reading after the edit does not rely
    // on widgets found before it.
    const auto checklist = [this] {
        QStringList labels;
        for (QLabel *label :
             m_view->readinessCard()->findChild<QWidget *>(u"send-checklist"_s)->findChildren<QLabel *>())
            labels.append(label->text());
        return labels;
    };
    QStringList labels = checklist();
    EXPECT_TRUE(labels.contains(u"anna@work.example"_s));
    EXPECT_TRUE(labels.contains(u"2 mottagare"_s));
    EXPECT_TRUE(labels.contains(u"2 i denna omgång"_s));
    EXPECT_TRUE(labels.contains(u"1 av 1 klara"_s));
    EXPECT_TRUE(labels.contains(u"1 av 1 avsändare testade"_s));

    // The sender's line counts every recipient it has, the address on the suppression list and
    // the one already handed over too; the recipients row counts only this round.
    document(m_id).update([](Campaign &c) {
        c.recipients.append(recipient(u"cy@kund.example"_s, RecipientStatus::suppressed));
        c.recipients.append(recipient(u"di@kund.example"_s, RecipientStatus::sentViaMail));
    });
    // The edit starts a new pass that the gate holds like the first one, so it needs a release of
    // its own before the checklist counts 2 + 2 = 4 recipients.
    settle();
    m_gate.releaseLatest();
    settle();
    labels = checklist();
    EXPECT_TRUE(labels.contains(u"4 mottagare"_s)) << labels.join(u" | "_s).toStdString();
    EXPECT_TRUE(labels.contains(u"2 i denna omgång"_s));
}

// The buttons keep their roles and Qt lays them out in the desktop's order; the confirming one is the
// default, so Return confirms and Escape cancels.
TEST_F(SendReadinessViewTest, TheConfirmationAsksWithItsOwnButtonAndAvbrytStartsNothing)
{
    // Sets the flag directly, since the send button is disabled while the campaign has no offered
    // sender. The box is open when the setter returns, with no settle in between.
    m_view->model().setConfirmsSending(true);
    QMessageBox *alert = m_view->openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->objectName(), u"send-confirmation"_s);
    EXPECT_EQ(alert->text(), u"Skicka 2 personliga mejl?"_s);
    // No TXT record answers in this fixture, so the checks leave warnings to accept.
    EXPECT_TRUE(alert->informativeText().contains(u"Kontroller att bekräfta:\n"_s));
    ASSERT_EQ(alert->buttons().size(), 2);
    QPushButton *confirm = alert->findChild<QPushButton *>(u"send-confirmation-confirm"_s);
    EXPECT_EQ(confirm->text(), u"Skicka trots varningarna"_s);
    EXPECT_EQ(alert->defaultButton(), confirm);
    QAbstractButton *cancel = nullptr;
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == u"Avbryt"_s)
            cancel = button;
    }
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(alert->buttonRole(cancel), QMessageBox::RejectRole);
    cancel->click();
    settle();
    EXPECT_FALSE(m_view->model().confirmsSending());
    EXPECT_FALSE(m_sending->service().runState().running);
    EXPECT_FALSE(m_sending->service().runState().lastError.has_value());
    EXPECT_EQ(stored(m_id).status, CampaignStatus::ready);
}

TEST_F(SendReadinessViewTest, ConfirmingStartsTheRunThroughTheSendingService)
{
    m_view->model().setConfirmsSending(true);
    m_view->openAlert()->findChild<QPushButton *>(u"send-confirmation-confirm"_s)->click();
    settleUntil([&] { return m_sending->service().runState().isRunning(m_id); });
    EXPECT_FALSE(m_view->model().confirmsSending());
    EXPECT_EQ(m_view->openAlert(), nullptr);
    EXPECT_EQ(stored(m_id).status, CampaignStatus::running);
    // The run must be over before the view and the fixture are torn down, so the cancel is awaited
    // and then the end of the run.
    QCoro::waitFor(m_sending->service().cancelSafely());
    settleUntil([&] { return !m_sending->service().runState().running; });
}

} // namespace
