#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "store/CampaignStore.h"
#include "views/workspace/CampaignWorkflowController.h"
#include "views/workspace/WorkflowRequirementsPopover.h"

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The "Kvar att göra" popup of the destination step, with the rows the workflow gives for the
// campaign as it is in the demo store. The workspace that opens it at its step bar comes later;
// here the popup is the picture.
std::unique_ptr<QWidget> requirementsPopover(DemoWorld &demo, const QUuid &campaignID, CampaignStep destination)
{
    AppServices &services = demo.services();
    auto controller = std::make_unique<CampaignWorkflowController>(
        services.store().campaignBinding(campaignID), services.editorBus(), services.clock(), services.announcer(),
        [&services] {
            return CampaignWorkflowContext::fromServices(services.mailService(), services.sendEngine(),
                                                         CampaignLanguage::preferredLanguages());
        });
    controller->rebuildSnapshot();
    auto popover =
        std::make_unique<WorkflowRequirementsPopover>(destination == CampaignStep::review ? u"review"_s : u"send"_s,
                                                      controller->requirementRows(destination), nullptr);
    // The rows act on the controller, so it lives as long as the popup.
    controller.release()->setParent(popover.get());
    return popover;
}

} // namespace

QList<Shot> workspaceShots()
{
    return {
        {u"review-requirements-popover"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The draft with its subject and text cleared: both rows of the main message.
             CampaignStore &store = demo.services().store();
             const QUuid draft = demo.campaigns().draft;
             store.updateSubject(QString(), draft, draft);
             store.updateBody(QByteArray(), draft, draft);
             return requirementsPopover(demo, draft, CampaignStep::review);
         },
         {},
         {WorkflowRequirementsPopover::popoverWidth, 160}},
        {u"send-requirements-popover"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The untested draft whose sender's Swedish signature was removed.
             MailService &mail = demo.services().mailService();
             const Campaign draft = demo.services().store().boundCampaign(demo.campaigns().draft);
             for (const CampaignSender &sender : draft.activeSenders())
                 mail.saveClosing(QByteArray(), sender.address, u"sv"_s);
             return requirementsPopover(demo, draft.id, CampaignStep::send);
         },
         {},
         {WorkflowRequirementsPopover::popoverWidth, 160}},
    };
}

} // namespace kestrelay::shots
