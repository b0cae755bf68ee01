#pragma once

#include "model/Campaign.h"
#include "model/SenderLocalizedClosing.h"
#include "text/DeliveryVariableIssues.h"

#include <QList>
#include <QString>
#include <QStringList>

// The send step's small rules, free of widgets and state: the key of a run of the delivery
// checks, the closings the step checks the messages with, which card the state column shows and
// what the retry settings read as.

namespace kestrelay {

struct SendStepDerivedData;

// The inputs of one run of the delivery checks as one text: the active senders trimmed and
// lower-cased, joined by ",", then "|", the queued count, "|" and the hand-offs of the last 24
// hours ("a@x.se,b@x.se|12|3"; no sender gives "|12|3").
QString preflightContextKey(const Campaign &campaign, const SendStepDerivedData &derived);

// The closing of each active sender in the campaign's language (without one, the first preferred
// language's), keyed by the address trimmed and lower-cased. Of two senders with one key the
// later decides: its closing replaces the earlier one's, and a sender without a closing removes
// the key.
ClosingsBySender sendStepClosings(const Campaign &campaign, const QList<SenderLocalizedClosing> &closings,
                                  const QStringList &preferredLanguages);

// The one card of the state column, by the first that applies.
enum class SendLeftCard {
    progress,   // a run of this campaign is active
    scheduled,  // the campaign is scheduled
    readiness,  // no run is active
    anotherRun, // another campaign is being sent
};
SendLeftCard leftCardKind(bool runningThisCampaign, bool scheduled, bool engineRunning);

// What the pacing editor shows for the retries, which is what a run does with the stored value:
// attempts 3 when absent, 1 below 2; the wait 20 s when absent, 0 below 1.
qint64 shownRetryAttempts(const SendingSettings &settings);
qint64 shownRetryWaitSeconds(const SendingSettings &settings);

// Whether the recipient status list opens by itself: no run is active and some recipient failed
// or is uncertain.
bool opensRecipientStatus(bool engineRunning, const Campaign &campaign);

} // namespace kestrelay
