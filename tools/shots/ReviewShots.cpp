#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "mail/MailService.h"
#include "store/CampaignStore.h"
#include "views/review/ReviewStepView.h"

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The review step of the demo's ready campaign (Stockholm customers, one sender, tested) after
// `prepare` changed it.
Shot reviewShot(const QString &name, std::function<void(Campaign &campaign)> prepare, QSize size = {1100, 760},
                const QString &testAddress = u"anna.lind@nordljus.example"_s)
{
    return {name,
            [prepare = std::move(prepare), testAddress](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                services.mailService().userDefaults()->setValue(u"testRecipientEmail"_s, testAddress);
                const QUuid id = demo.campaigns().ready;
                if (prepare)
                    services.store().updateCampaign(id, prepare);
                return std::make_unique<ReviewStepView>(ReviewStepView::Inputs{
                    id, services.store(), services.mailService(), services.announcer(), services.clock(), [] {}});
            },
            {},
            size};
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
    };
}

} // namespace kestrelay::shots
