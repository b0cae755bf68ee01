#pragma once

#include "store/CampaignPersistenceIssue.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <optional>

// What the storage alert and the "Data & integritet" pane see of the store: the persistence issue
// it publishes, where its data file is, and the backups put in place or written out. Everything
// else of the store stays out of their reach; the register's counts come from the contact
// library's document.
//
// Holds the store weakly: once it is gone there is no issue and no data file, the restores do
// nothing and the export throws StorePersistenceGone. GUI thread only.

namespace kestrelay {

class CampaignStore;

class StoreHealth : public QObject
{
    Q_OBJECT

public:
    explicit StoreHealth(CampaignStore &store, QObject *parent = nullptr);

    std::optional<CampaignPersistenceIssue> issue() const;
    // Dismisses the issue while it is still the one with this id: an issue published since stays.
    void dismissIssue(const QUuid &issueID);
    QString dataFile() const;

    // As StoreBackups' own, awaited and throwing as they do.
    QCoro::Task<> restoreNewestAutomaticBackup();
    QCoro::Task<> restoreManualBackup(QString folder);
    QCoro::Task<> exportBackup(QString destination);
    // A restore the user asked for failed: published as a new `load` issue (see CampaignStore).
    void reportRestoreFailure(const QString &description);

signals:
    // Another issue, or none, is published.
    void issueChanged();

private:
    QPointer<CampaignStore> m_store;
};

} // namespace kestrelay
