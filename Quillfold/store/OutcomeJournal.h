#pragma once

#include "foundation/Timestamp.h"
#include "model/Campaign.h"
#include "store/PersistenceError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The recipients' outcomes a send run records, kept between two writes of the data file: an
// append-only file beside it ("campaigns-outcomes.journal"), one JSON line per edit of one
// recipient, made durable before the line is reported written. A recipient's outcome so reaches
// the disk in the time one line takes, whatever the size of the campaign, where a write of the
// data file writes every campaign.
//
// A write of the data file holds everything the journal held, and removes it afterwards. Loading
// applies what is left (the process ended between two writes of the data file) to the document
// it read, line by line in order. Each line holds the recipient as it was after the edit, its
// kept message (or that it had none) and the log entries the edit added, so a line applied twice
// (the process ended after a write of the data file, before the journal was removed) leaves the
// same campaign: log entries already there are known by their id. A line that does not decode
// (the process ended while it was being written) is skipped. The stored form of the data file
// itself does not change.

namespace kestrelay {

struct CampaignStoredState;

struct OutcomeJournalEntry
{
    QUuid campaignID;
    // The campaign's edit stamp after the edit.
    Timestamp updatedAt;
    Recipient recipient;
    // Whether the campaign kept a map of messages after the edit, and the recipient's in it.
    bool hasDeliveryMessages = false;
    std::optional<DeliveryMessageSnapshot> deliveryMessage;
    // The delivery log entries the edit added.
    QList<DeliveryLogEntry> addedLogEntries;

    bool operator==(const OutcomeJournalEntry &) const = default;
};

namespace OutcomeJournal {

// The journal beside the data file at `dataFile`.
QString pathBeside(const QString &dataFile);

// One line, the newline included. Throws json::EncodeError on a value JSON cannot hold.
QByteArray encodedLine(const OutcomeJournalEntry &entry);
// The entry a line holds; none when it does not decode.
std::optional<OutcomeJournalEntry> decodedLine(QByteArrayView line);

// Applies the journal's lines to `state`; a line whose campaign or recipient is not there is left
// out. Returns how many lines changed the state.
qsizetype apply(CampaignStoredState &state, const QByteArray &journal);
// Reads the journal beside `dataFile`, if any, and applies it (see apply()).
qsizetype applyBeside(CampaignStoredState &state, const QString &dataFile);

// Appends the lines to the journal at `path` and makes them durable; a journal made here is made
// durable in its folder too. A journal whose last line was cut off first gets its end of line, so
// the cut line stays apart from the new ones.
[[nodiscard]] std::optional<PersistenceError> append(const QString &path, const QByteArray &lines);
// Removes the journal, once the data file holds what it held. A failure is logged.
void remove(const QString &path);

} // namespace OutcomeJournal

} // namespace kestrelay
