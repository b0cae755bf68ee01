#pragma once

#include "model/Recipient.h"

#include <QList>
#include <QSet>
#include <QString>

namespace kestrelay {

// Gives every recipient the status its address alone decides, in list order, the first rule
// that applies winning:
//  1. an address in an example domain (example.com, .net, .org) → `sample`;
//  2. a missing or malformed address → `invalid`;
//  3. an address in `suppressedEmails` (trimmed, lower-cased) → `suppressed`;
//  4. an address already seen earlier in the list → `duplicate`;
//  5. a recipient that already has a delivery outcome (being prepared, handed to the mail
//     client, failed, uncertain) keeps status, message and times;
//  6. otherwise `pending`, with message and times cleared.
// Sample, kept and pending recipients count as occurrences of their address; invalid and
// suppressed ones do not. A kept outcome is never turned back into `pending`, and it counts as an
// occurrence even before the rule for repeats would reach it, so a later twin of a recipient that
// was already mailed is a duplicate and cannot be mailed a second time.
// Messages are in the interface language. Only status, message and times change; nothing is
// added, removed or reordered.
void refreshRecipientStatuses(QList<Recipient> &recipients, const QSet<QString> &suppressedEmails);

} // namespace kestrelay
