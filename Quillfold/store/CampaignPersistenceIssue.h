#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The problem with the store's data that the user is shown in an alert. Not stored. Each kind
// has one producer: loading and a failed restore (`load`), a failed write (`save`) and a
// successful restore (`recovered`). Every issue gets a new identifier, which keys the alert that shows it.

namespace kestrelay {

struct CampaignPersistenceIssue
{
    enum class Kind { load, save, recovered };

    QUuid id;
    Kind kind = Kind::save;
    QString title;
    QString message;
    bool automaticBackupAvailable = false;

    // The issue of a failed write, with the failure's description below the advice.
    static CampaignPersistenceIssue saveFailure(const QString &errorDescription, bool automaticBackupAvailable);
    // The issue of a data file (or data folder) found unusable at start-up, with the reason below
    // the advice.
    static CampaignPersistenceIssue loadFailure(const QString &errorDescription, bool automaticBackupAvailable);
    // The issue of a successful restore: tells the user what came back.
    static CampaignPersistenceIssue restored();
    // The issue of a restore that failed, with the failure's description as the message. Offers no
    // backup, so that the alert does not offer the same restore again.
    static CampaignPersistenceIssue restoreFailure(const QString &errorDescription);

    bool operator==(const CampaignPersistenceIssue &) const = default;
};

QString toString(CampaignPersistenceIssue::Kind kind);

} // namespace kestrelay
