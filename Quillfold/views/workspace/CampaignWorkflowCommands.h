#pragma once

#include "model/CampaignStatus.h"

#include <QString>

#include <functional>

// What the workflow menu's step commands ("Skriv", "Granska", "Skicka") act through while a
// campaign workspace is shown: whether a step can be opened, the explanation the item shows, and
// the press itself, which follows the step bar's rules (a guarded move to review or send).
// Plain functions over the workspace's controller; a value the window publishes for its menus.

namespace kestrelay {

class CampaignWorkflowController;

struct CampaignWorkflowCommands
{
    std::function<void(CampaignStep)> select;
    std::function<bool(CampaignStep)> isEnabled;
    std::function<QString(CampaignStep)> reason;

    // Commands over the controller while it lives; afterwards they are disabled, explain nothing
    // and do nothing.
    static CampaignWorkflowCommands forController(CampaignWorkflowController &controller);
};

} // namespace kestrelay
