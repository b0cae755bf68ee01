#pragma once

#include "model/MailSenderProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// Finding the sender addresses the mail client offers: the account script, reading its rows,
// and merging the found addresses with the user's own aliases. Pure functions, any thread; the
// two sorts use the current locale.

namespace kestrelay {

// Lists one row per address of every enabled account. Rows are separated by U+001E, the fields
// of a row (account name, full name, address as listed, account identifier) by U+001F. The whole
// conversation is limited to 60 seconds.
QString accountScript();

// The sender profiles of the account rows, one per address (the first account listing an
// address wins, with the case it was found in), sorted by address. Rows with fewer than three
// fields and texts without an address give nothing; a three-field row uses the account name as
// identifier.
QList<MailSenderProfile> senderProfilesFromAccountRows(const QString &rows);

// Every address-like match in the text, in order of appearance and case as found; a later match
// that equals an earlier one ignoring case is dropped.
QStringList emailAddressesIn(const QString &text);

// The discovered profiles followed by the aliases whose account was discovered, each address
// once (a discovered address wins over an alias), sorted by address.
QList<MailSenderProfile> mergedSenderProfiles(const QList<MailSenderProfile> &discovered,
                                              const QList<MailSenderProfile> &aliases);

// One profile per account (by identifier, or by name when the identifier is empty), the first in
// the given order, sorted by account name.
QList<MailSenderProfile> senderAccounts(const QList<MailSenderProfile> &discovered);

// Ascending by address, case-insensitive in the current locale, stable.
void sortByAddress(QList<MailSenderProfile> &profiles);

} // namespace kestrelay
