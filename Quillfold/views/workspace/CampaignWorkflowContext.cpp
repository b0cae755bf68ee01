/*
 * Gathers the mail client's senders, the send engine's run state and the preferred languages into
 * one value for the workflow rules.
 */
#include "views/workspace/CampaignWorkflowContext.h"

#include "mail/MailService.h"
#include "sending/SendRunState.h"

namespace kestrelay {

CampaignWorkflowContext CampaignWorkflowContext::fromServices(const MailService &mail, const SendRunState &run,
                                                              const QStringList &preferredLanguages)
{
    CampaignWorkflowContext context;
    context.configuration = mail.configuration();
    // Captures the service by reference: closings are fetched per question, while the other fields
    // are taken now.
    context.closingRTF = [&mail](const QString &senderAddress, const QString &languageCode) {
        return mail.closingRTF(senderAddress, languageCode);
    };
    context.engineRunning = run.running;
    context.activeCampaignID = run.activeCampaignID;
    context.preferredLanguages = preferredLanguages;
    return context;
}

} // namespace kestrelay
