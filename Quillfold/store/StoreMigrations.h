#pragma once

#include "contacts/ContactList.h"
#include "contacts/SavedContact.h"
#include "foundation/Timestamp.h"
#include "model/Campaign.h"
#include "model/SuppressionEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

// Brings data written by older versions of the application up to the current model. Every stored
// document that enters the store (the data file at start-up, a restored backup) passes through
// these, in the order the store runs them. Pure functions over the decoded records: no file, no
// clock, no locale of their own (the caller passes the time and the default language), so each
// can be checked on a small document.
//
// None of them stamps `updatedAt`: bringing old data up to date is not an edit by the user, and
// the stamp would make every migrated campaign look changed.

namespace kestrelay::StoreMigrations {

// A campaign stored at the old first step opens at the message, where the recipients now live.
void moveRecipientsStepToCompose(QList<Campaign> &campaigns);

// For a document from before suppression entries existed: one `manual` entry per stored address,
// in code-point order, each address exactly as stored.
QList<SuppressionEntry> suppressionEntriesFromAddresses(const QStringList &suppressedEmails, Timestamp createdAt);
// Adds each entry's address, trimmed and lower-cased, to the flat address set; nothing is removed.
void addEntryAddresses(QStringList &suppressedEmails, const QList<SuppressionEntry> &entries);

// The body the first versions put into new campaigns and the starter example, and what replaces
// them: the same text without the placeholder closing lines, which senders' closings now supply.
const QString &oldBuiltInBody1();
const QString &oldBuiltInBody2();
const QString &builtInBodyReplacement1();
const QString &builtInBodyReplacement2();
// Fills in a missing language code and replaces a body whose trimmed plain text is exactly one
// of the old built-in bodies. True when any campaign changed.
bool migrateBuiltInMessageBodies(QList<Campaign> &campaigns, const QString &defaultLanguageCode);

// The field names that held a record's sender before preferred senders existed.
const QStringList &senderColumnNames();
bool isSenderColumnName(QStringView fieldName);
// Turns sender columns into preferred sender addresses: a record without a preferred sender takes
// the trimmed value of its first sender column (first in code-point order of the field names, so
// that a record with both "Från" and "Sender" always gives the same answer), and every sender
// column is removed from fields and field-name lists. Each campaign's sender assignments are then
// spread again over its active senders, keeping the assignments that still name one.
void migrateSenderColumns(QList<Campaign> &campaigns, QList<SavedContact> &contacts, QList<ContactList> &contactLists);

// A campaign without a field-name list gets one: the starter example its customer number column
// (sample recipients without a number get "K-1001", "K-1002", … by position), any other campaign
// "Eget fält" when a recipient has a customer value, else an empty list.
void fillCustomFieldNames(QList<Campaign> &campaigns);

// The status message of a recipient that a run left in preparation when the app quit. Stored in
// Swedish as it stands, like the run's other stored messages.
const QString &interruptedPreparationMessage();
// A run left running or paused when the app quit is paused; its recipients caught in preparation
// become uncertain, since the mail client may or may not have them.
void pauseInterruptedRuns(QList<Campaign> &campaigns);

} // namespace kestrelay::StoreMigrations
