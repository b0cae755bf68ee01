/*
 * Packs a workspace's controller into three plain functions for menus; each asks the controller
 * when it is called, so no answer is stored between questions.
 */
#include "views/workspace/CampaignWorkflowCommands.h"

#include "views/workspace/CampaignWorkflowController.h"

#include <QPointer>

namespace kestrelay {

CampaignWorkflowCommands CampaignWorkflowCommands::forController(CampaignWorkflowController &controller)
{
    // The window may keep the value a little longer than the workspace lives.
    const QPointer<CampaignWorkflowController> target(&controller);
    CampaignWorkflowCommands commands;
    commands.select = [target](CampaignStep step) {
        if (target)
            target->selectStep(step);
    };
    // Asks canSelect alone, so a step that canAttemptUnavailableSelection would still let the user
    // press counts as disabled here.
    commands.isEnabled = [target](CampaignStep step) { return target && target->workflow().canSelect(step); };
    commands.reason = [target](CampaignStep step) {
        return target ? target->workflow().commandReason(step) : QString();
    };
    return commands;
}

} // namespace kestrelay
