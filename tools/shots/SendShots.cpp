#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "foundation/AsyncEvent.h"
#include "model/CampaignLanguage.h"
#include "store/CampaignDocuments.h"
#include "views/send/SendStepView.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// Work that never ends: the pass stays under way for the picture.
QCoro::Task<SendStepDerivedData> neverFinishing(std::shared_ptr<AsyncEvent> never, std::function<SendStepDerivedData()>)
{
    co_await *never;
    co_return SendStepDerivedData();
}

QCoro::Task<SendStepDerivedData> failing(std::function<SendStepDerivedData()>)
{
    throw std::runtime_error("the preparation failed");
    co_return SendStepDerivedData();
}

// The send step of the demo campaign that ended with failed and uncertain recipients, while the
// demo's other campaign is being sent.
Shot sendShot(const QString &name, QSize size, SendStepModel::BackgroundRunner background = {},
              double secondsAfterShown = 0)
{
    return {name,
            [background](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                AppServices &services = demo.services();
                return std::make_unique<SendStepView>(SendStepView::Inputs{
                    {services.documents().open(demo.campaigns().completedWithProblems), services.sending(),
                     services.mailService(), services.clock(), CampaignLanguage::preferredLanguages(),
                     [](const QString &) { return std::nullopt; }, background, {}},
                    &services.accessibilityPreferences()});
            },
            [secondsAfterShown](QWidget &, DemoWorld &demo) {
                demo.settle();
                if (secondsAfterShown > 0)
                    demo.advanceBy(secondsAfterShown);
                demo.settle();
            },
            size};
}

} // namespace

QList<Shot> sendShots()
{
    const auto never = std::make_shared<AsyncEvent>();
    return {
        sendShot(u"send-wide"_s, {1220, 800}),
        sendShot(u"send-narrow"_s, {760, 900}),
        sendShot(u"send-preparing"_s, {1000, 700},
                 [never](std::function<SendStepDerivedData()> work) { return neverFinishing(never, std::move(work)); },
                 0.3),
        sendShot(u"send-preparation-failed"_s, {1000, 700}, failing),
    };
}

} // namespace kestrelay::shots
