#pragma once

#include "platform/LocalMailAccounts.h"
#include "store/CampaignStoredState.h"

#include <QString>

// What the full-disk test and its child process share: the files each writer finds in its
// folder, and contents of an exact size.

namespace kestrelay::test {

inline const QString fullDiskTinyDataFile = QStringLiteral("tiny-campaigns.json");
inline const QString fullDiskAccountsFile = QStringLiteral("accounts.json");

// A document that encodes to exactly `size` bytes (or as few as a document takes, when that is
// more), told apart from others by `marker`.
CampaignStoredState fullDiskState(qint64 size, const QString &marker);
// Accounts that the accounts file holds in exactly `size` bytes (or as few as it takes).
QList<LocalMailAccount> fullDiskAccounts(qint64 size);

// Puts into `folder` what `writer` finds there before it writes `size` bytes: the document, the
// or the accounts it replaces, the data file it copies.
void prepareFullDiskScene(const QString &writer, const QString &folder, qint64 size);

} // namespace kestrelay::test
