#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "platform/LocalMailClient.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "views/review/ReviewActionsView.h"
#include "views/review/ReviewStepView.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The review step of the demo's ready campaign (Stockholm customers, one sender, tested) after
// `prepare` changed it.
Shot reviewShot(const QString &name, std::function<void(Campaign &campaign)> prepare, QSize size = {1100, 760},
                const QString &testAddress = u"anna.lind@nordljus.example"_s,
                std::function<void(QWidget &screen, DemoWorld &demo)> drive = {})
{
    return {name,
            [prepare = std::move(prepare), testAddress](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                services.settings()->setValue(u"testRecipientEmail"_s, testAddress);
                const QUuid id = demo.campaigns().ready;
                if (prepare)
                    services.store().updateCampaign(id, prepare);
                return std::make_unique<ReviewStepView>(
                    ReviewStepView::Inputs{.document = services.documents().open(id),
                                           .mailService = services.mailService(),
                                           .announcer = services.announcer(),
                                           .sending = services.sending(),
                                           .settings = services.settings(),
                                           .changeRunLimit = [] {}});
            },
            std::move(drive), size};
}

ReviewActionsView &actionsOf(QWidget &screen)
{
    return *static_cast<ReviewStepView &>(screen).actionsArea();
}

void pressAlertButton(ReviewActionsView &actions, const QString &text)
{
    if (QMessageBox *alert = actions.openAlert()) {
        for (QAbstractButton *button : alert->buttons()) {
            if (button->text() == text)
                button->click();
        }
    }
}

void pressFirstTestButton(QWidget &screen)
{
    if (auto *button = actionsOf(screen).findChild<QPushButton *>(u"review-send-test"_s))
        button->click();
}

// The demo campaign before its test: a draft whose sender still needs one.
void untested(Campaign &campaign)
{
    campaign.senderTestDates.reset();
    campaign.testSentAt.reset();
    campaign.status = CampaignStatus::draft;
}

} // namespace

QList<Shot> reviewShots()
{
    return {
        reviewShot(u"review-wide"_s, {}),
        reviewShot(u"review-narrow"_s, {}, {720, 900}),
        reviewShot(u"review-empty"_s, [](Campaign &campaign) { campaign.recipients.clear(); }),
        // A second sender the mail client does not offer, and a subject naming the company that two
        // customers lack.
        reviewShot(
            u"review-blockers"_s,
            [](Campaign &campaign) {
                campaign.senderPlan = QList<CampaignSender>{{campaign.senderAddress}, {u"info@nordljus.example"_s}};
                campaign.subjectTemplate += u" – {{Company}}"_s;
                for (qsizetype i : {0, 3}) {
                    campaign.recipients[i].company.clear();
                    campaign.recipients[i].fields.remove(u"Företag"_s);
                }
            }),
        reviewShot(u"review-run-limit"_s, [](Campaign &campaign) { campaign.settings.maximumPerRun = 5; }),
        // The test card with an address that lacks the dot of its domain: every test button off.
        reviewShot(
            u"review-test-invalid-address"_s,
            [](Campaign &campaign) {
                campaign.senderPlan = QList<CampaignSender>{{campaign.senderAddress}, {u"info@nordljus.example"_s}};
            },
            {1100, 760}, u"anna@nordljus"_s),
        // The question before a real test mail goes out.
        reviewShot(u"review-test-confirm"_s, untested, {1100, 760}, u"anna.lind@nordljus.example"_s,
                   [](QWidget &screen, DemoWorld &) { pressFirstTestButton(screen); }),
        // A test handed to the mail client and not yet through: every action waits.
        reviewShot(u"review-test-running"_s, untested, {1100, 760}, u"anna.lind@nordljus.example"_s,
                   [](QWidget &screen, DemoWorld &) {
                       pressFirstTestButton(screen);
                       pressAlertButton(actionsOf(screen), u"Skicka test"_s);
                   }),
        // The mail client refused the draft twice for want of the accessibility permission: the
        // first refusal only asked for the system's prompt, the second explains itself.
        reviewShot(u"review-mail-failure"_s, {}, {1100, 760}, u"anna.lind@nordljus.example"_s,
                   [](QWidget &screen, DemoWorld &demo) {
                       demo.services().mailClient().setFault(SimulatedMailFault::accessibilityDenied);
                       ReviewActionsView &actions = actionsOf(screen);
                       auto *openInMail = actions.findChild<QPushButton *>(u"review-open-in-mail"_s);
                       for (int attempt = 0; attempt < 2 && openInMail; ++attempt) {
                           openInMail->click();
                           demo.advanceUntil([&actions] { return !actions.workingAction(); }, 30);
                       }
                   }),
    };
}

} // namespace kestrelay::shots
