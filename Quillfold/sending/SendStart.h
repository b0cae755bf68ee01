#pragma once

#include "model/Campaign.h"
#include "text/DeliveryVariableIssues.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <variant>

// The checks that decide whether a send run may start, and what the run takes with it when it
// does. The engine refuses a start at the first check that fails, and every refusal has a text
// that tells the user why.

namespace kestrelay {

class MailService;

// The first check a campaign failed, in the order they are made.
enum class SendStartRefusal {
    unknownCampaign,     // no campaign in the store has the id
    reviewIssues,        // the review step still lists problems
    testMailsMissing,    // test mails are required and a sender has none
    closingMissing,      // a sender has no closing in the campaign language, or a blank one
    unresolvedVariables, // planned messages would keep tokens and the user has not confirmed it
    emptyPlan,           // nobody pending with a sender
    // Refused by the engine itself, before and after these checks:
    runActive,        // a run is active already
    savesUnavailable, // the store cannot save, so the run could not record its handoffs
};

// Why a start was refused, as the user is told.
QString sendStartRefusalText(SendStartRefusal refusal);

// What became of a request to start: a run started, or the reason it did not.
struct SendStartOutcome
{
    std::optional<SendStartRefusal> refusal;

    bool started() const { return !refusal; }
    explicit operator bool() const { return started(); }
};

// What a started run keeps for its whole length.
struct PreparedSendRun
{
    // The campaign as the store has it at the start: rendering, pacing and attachments come from it.
    Campaign campaign;
    QList<CampaignDeliveryPlanItem> plan;
    // Trimmed, lower-cased sender address → closing RTF.
    ClosingsBySender closingsBySender;
};

using SendStartDecision = std::variant<PreparedSendRun, SendStartRefusal>;

// Checks the campaign with `campaignID` (the first in `campaigns` with it) for a start.
//
// Every active sender of a campaign that is not a resend needs a closing whose text is not blank:
// from `lockedClosings` when given (a scheduled start, which sends what was approved; an empty map
// refuses), else from the mail service in the campaign language. A resend skips that check: its
// messages come from the snapshots of the earlier run. Unresolved variables refuse unless
// `allowsUnresolvedVariables`.
SendStartDecision prepareSendRun(const QList<Campaign> &campaigns, const QUuid &campaignID,
                                 const MailService &mailService, const std::optional<ClosingsBySender> &lockedClosings,
                                 bool allowsUnresolvedVariables);

// The campaign's language, else the user's preferred one, normalised.
QString sendingLanguageCode(const Campaign &campaign);

} // namespace kestrelay
