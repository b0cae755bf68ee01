#include "views/workspace/CampaignWorkflowContext.h"

#include "mail/MailService.h"
#include "sending/SendEngine.h"

namespace kestrelay {

CampaignWorkflowContext CampaignWorkflowContext::fromServices(const MailService &mail, const SendEngine &engine,
                                                              const QStringList &preferredLanguages)
{
    CampaignWorkflowContext context;
    context.configuration = mail.configuration();
    context.closingRTF = [&mail](const QString &senderAddress, const QString &languageCode) {
        return mail.closingRTF(senderAddress, languageCode);
    };
    context.engineRunning = engine.isRunning();
    context.activeCampaignID = engine.activeCampaignID();
    context.preferredLanguages = preferredLanguages;
    return context;
}

} // namespace kestrelay
