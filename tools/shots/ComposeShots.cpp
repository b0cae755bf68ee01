#include "AlertPicture.h"
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "app/MainWindow.h"
#include "store/CampaignStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/compose/ComposeStepView.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/CampaignWorkspace.h"

#include <QMessageBox>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The main window on the demo's draft, which is on the compose step with its newsletter list.
Shot composeShot(const QString &name, QSize size, std::function<void(QWidget &screen, DemoWorld &demo)> drive = {})
{
    return {name,
            [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
                demo.services().store().setSelectedCampaignID(demo.campaigns().draft);
                return std::make_unique<MainWindow>(demo.services(), [] {});
            },
            std::move(drive), size};
}

ComposeStepView &composeStep(QWidget &screen)
{
    auto *workspace = screen.findChild<CampaignWorkspace *>();
    ComposeStepView *step = workspace ? workspace->composeStep() : nullptr;
    if (!step)
        throw std::runtime_error("the compose step is not shown");
    return *step;
}

} // namespace

QList<Shot> composeShots()
{
    return {
        composeShot(u"compose-wide"_s, {1400, 860}),
        composeShot(u"compose-narrow"_s, {1060, 860}),
        // A "Kvar att göra" row about the sender, chosen half a second ago: the sender card opened
        // and outlined.
        composeShot(u"compose-sender-outlined"_s, {1400, 860},
                    [](QWidget &screen, DemoWorld &demo) {
                        // The picture is taken before any real time passes: the outline's fade
                        // would not have begun.
                        demo.services().accessibilityPreferences().setReducesMotion(true);
                        auto *workspace = screen.findChild<CampaignWorkspace *>();
                        workspace->controller().openComposeSection(CampaignReviewIssue::missingSender());
                        demo.advanceBy(0.5);
                    }),
        // Another saved list chosen for a draft that already has recipients.
        composeShot(u"compose-list-alert"_s, {1400, 860},
                    [](QWidget &screen, DemoWorld &demo) {
                        ComposeStepView &step = composeStep(screen);
                        const QList<ContactList> lists = step.model().recipientListChoices();
                        for (const ContactList &list : lists) {
                            if (list.name == u"Kunder Stockholm"_s)
                                step.model().requestRecipientList(list);
                        }
                        demo.settle();
                        if (!step.listAlert())
                            throw std::runtime_error("the list alert did not open");
                        pictureAlertOver(screen, *step.listAlert());
                    }),
    };
}

} // namespace kestrelay::shots
