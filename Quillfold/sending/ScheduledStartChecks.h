#pragma once

#include "foundation/Timestamp.h"
#include "model/AttachmentRecord.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>
#include <utility>

// What a due scheduled start checks beside the campaign itself: the closings locked with the
// schedule, the attachment files, the messages each sender has queued and sent, and the key under
// which its delivery checks run. Pure functions on values; GUI thread or any other.

namespace kestrelay {

struct Campaign;

// The reason a start missed by more than an hour keeps its schedule flagged; the send step tells a
// missed start from any other flag by it.
QString missedStartMessage();

// The approval the user gave, when scheduling, for messages with missing variable values.
inline constexpr char missingVariableValuesWarningID[] = "missing-variable-values";

// Each (address, closing RTF) with the address trimmed and lower-cased, in the map's order.
QList<std::pair<QString, QByteArray>> normalizedAddressEntries(const QMap<QString, QByteArray> &closingsByAddress);

// The locked closings keyed by trimmed, lower-cased address. None when two addresses become one:
// the send step never stores such a map, so the file was edited outside the application, and
// which closing was approved can no longer be told.
std::optional<QMap<QString, QByteArray>> lockedClosings(const QMap<QString, QByteArray> &closingRTFBySender);

// The record's file is a regular file inside the attachments folder (links and ".." resolved)
// whose size is still the recorded one. A missing or unreadable file, or one outside the folder,
// is not intact.
bool isAttachmentIntact(const AttachmentRecord &record, const QString &attachmentsDirectory);

// The recipients of the campaign's next run, counted by their sender trimmed and lower-cased (the
// empty text for a recipient without one).
QMap<QString, qint64> queuedCountsBySender(const Campaign &campaign);

// The messages sent or confirmed by hand from each sender (trimmed, lower-cased) in the 24 hours
// up to `now`, the cutoff included, over the delivery logs of all campaigns.
QMap<QString, qint64> sentInLast24Hours(const QList<Campaign> &campaigns, Timestamp now);

// "scheduled-", the campaign id as upper-case UUID text, "-", and `now` as seconds since 1970 in
// the shortest decimal that reads back as the same double (".0" after a whole number).
QString scheduledPreflightContextKey(const QUuid &campaignID, Timestamp now);

} // namespace kestrelay
