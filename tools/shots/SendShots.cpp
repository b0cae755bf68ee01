#include "AlertPicture.h"
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/AsyncEvent.h"
#include "model/CampaignLanguage.h"
#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "store/CampaignStore.h"
#include "views/send/SendStepView.h"

#include <QCoroTask>
#include <QMessageBox>
#include <QSet>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// Work that ends only with the world: the pass stays under way for the picture.
QCoro::Task<SendStepDerivedData> untilTheWorldEnds(std::shared_ptr<AsyncEvent> ended,
                                                   std::function<SendStepDerivedData()>)
{
    co_await *ended;
    co_return SendStepDerivedData();
}

QCoro::Task<SendStepDerivedData> failing(std::function<SendStepDerivedData()>)
{
    throw std::runtime_error("the preparation failed");
    co_return SendStepDerivedData();
}

// The runner of a shot's send step, made for its world; none: the step's own.
using RunnerFor = std::function<SendStepModel::BackgroundRunner(DemoWorld &)>;

SendStepModel::BackgroundRunner preparingUntilTheEnd(DemoWorld &demo)
{
    const auto ended = std::make_shared<AsyncEvent>();
    demo.atEnd([ended] { ended->set(); });
    return [ended](std::function<SendStepDerivedData()> work) { return untilTheWorldEnds(ended, std::move(work)); };
}

SendStepView *sendStepOf(QUuid campaignID, DemoWorld &demo, SendStepModel::BackgroundRunner background = {})
{
    AppServices &services = demo.services();
    return new SendStepView(SendStepView::Inputs{.model = {.document = services.documents().open(campaignID),
                                                           .sending = services.sending(),
                                                           .mailService = services.mailService(),
                                                           .clock = services.clock(),
                                                           .preferredLanguages = CampaignLanguage::preferredLanguages(),
                                                           .saveLocation = [](const QString &) { return std::nullopt; },
                                                           .background = std::move(background)},
                                                 .accessibility = &services.accessibilityPreferences()});
}

// The send step of the demo campaign that ended with failed and uncertain recipients, while the
// demo's other campaign is being sent.
Shot sendShot(const QString &name, QSize size, RunnerFor runnerFor = {}, double secondsAfterShown = 0,
              QUuid DemoCampaigns::*campaign = &DemoCampaigns::completedWithProblems)
{
    return {name,
            [runnerFor, campaign](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                return std::unique_ptr<QWidget>(
                    sendStepOf(demo.campaigns().*campaign, demo, runnerFor ? runnerFor(demo) : nullptr));
            },
            [secondsAfterShown](QWidget &, DemoWorld &demo) {
                demo.settle();
                if (secondsAfterShown > 0)
                    demo.advanceBy(secondsAfterShown);
                demo.settle();
            },
            size};
}

// The send step of a campaign that could go now, once the demo's run was cancelled so that no
// other run holds the engine: the readiness card, and the confirmation when `confirms`.
Shot readinessShot(const QString &name, QUuid DemoCampaigns::*campaign, bool confirms = false, QSize size = {1220, 800},
                   bool schedules = false)
{
    return {name,
            [campaign](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                SendingService &sending = demo.services().sending();
                QCoro::waitFor(sending.cancelSafely());
                if (!demo.advanceUntil([&] { return !sending.runState().running; }, 120.0))
                    throw std::runtime_error("the demo run did not stop");
                return std::unique_ptr<QWidget>(sendStepOf(demo.campaigns().*campaign, demo));
            },
            [confirms, schedules](QWidget &screen, DemoWorld &demo) {
                demo.settle();
                if (!confirms && !schedules)
                    return;
                auto &step = static_cast<SendStepView &>(screen);
                if (confirms)
                    step.model().setConfirmsSending(true);
                else
                    step.model().beginScheduling();
                demo.settle();
                if (!step.openAlert())
                    throw std::runtime_error("the alert did not open");
                pictureAlertOver(screen, *step.openAlert());
            },
            size};
}

// The demo's Christmas campaign once its failed and uncertain recipients were confirmed sent by
// hand, after the demo's run was cancelled: everyone queued was handled.
Shot finishedShot(const QString &name)
{
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                SendingService &sending = demo.services().sending();
                QCoro::waitFor(sending.cancelSafely());
                if (!demo.advanceUntil([&] { return !sending.runState().running; }, 120.0))
                    throw std::runtime_error("the demo run did not stop");
                const QUuid id = demo.campaigns().completedWithProblems;
                QSet<QUuid> problems;
                for (const Recipient &recipient : demo.services().store().boundCampaign(id).recipients) {
                    if (recipient.status == RecipientStatus::failed || recipient.status == RecipientStatus::uncertain)
                        problems.insert(recipient.id);
                }
                if (QCoro::waitFor(sending.confirmManualSend(id, problems)) != SendingOutcome::done)
                    throw std::runtime_error("the demo's problems were not confirmed");
                return std::unique_ptr<QWidget>(sendStepOf(id, demo));
            },
            [](QWidget &, DemoWorld &demo) { demo.settle(); },
            {1220, 800}};
}

} // namespace

QList<Shot> sendShots()
{
    return {
        sendShot(u"send-wide"_s, {1220, 800}),
        sendShot(u"send-narrow"_s, {760, 900}),
        sendShot(u"send-preparing"_s, {1000, 700}, preparingUntilTheEnd, 0.3),
        sendShot(u"send-preparation-failed"_s, {1000, 700},
                 [](DemoWorld &) { return SendStepModel::BackgroundRunner(failing); }),
        // Not tested yet: the guidance says what to do first, the blocking values in orange.
        readinessShot(u"send-blocked"_s, &DemoCampaigns::draft),
        // Ready; the name lookups cannot be made here, so the checks leave warnings to accept.
        readinessShot(u"send-ready-warnings"_s, &DemoCampaigns::ready),
        readinessShot(u"send-confirmation"_s, &DemoCampaigns::ready, true),
        readinessShot(u"send-ready-narrow"_s, &DemoCampaigns::ready, false, {760, 900}),
        // "Schemalägg…" with the checks' warnings in force.
        readinessShot(u"send-scheduling-warnings"_s, &DemoCampaigns::ready, false, {1220, 800}, true),
        // Scheduled while the demo's run goes on: the start waits for the engine.
        sendShot(u"send-scheduled"_s, {1220, 800}, {}, 0, &DemoCampaigns::scheduled),
        sendShot(u"send-missed-start"_s, {1220, 800}, {}, 0, &DemoCampaigns::needsAttention),
        // The demo's own run, held in its pause after the second message.
        sendShot(u"send-progress"_s, {1220, 800}, {}, 0, &DemoCampaigns::running),
        // Nothing left to send and nothing wrong: no warning.
        finishedShot(u"send-finished"_s),
    };
}

} // namespace kestrelay::shots
