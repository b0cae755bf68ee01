/*
 * Forwards a narrow set of calls to the campaign store and re-emits its issue signal as its own.
 * No copy of the issue or the path is kept, so each answer is read from the store when asked. The
 * QPointer turns null when the store is destroyed, which is why the methods test it first.
 */
#include "store/StoreHealth.h"

#include "store/CampaignStore.h"

namespace kestrelay {

StoreHealth::StoreHealth(CampaignStore &store, QObject *parent)
    : QObject(parent)
    , m_store(&store)
{
    connect(&store, &CampaignStore::persistenceIssueChanged, this, &StoreHealth::issueChanged);
}

std::optional<CampaignPersistenceIssue> StoreHealth::issue() const
{
    return m_store ? m_store->persistenceIssue() : std::nullopt;
}

void StoreHealth::dismissIssue(const QUuid &issueID)
{
    if (m_store && m_store->persistenceIssue() && m_store->persistenceIssue()->id == issueID)
        m_store->dismissPersistenceIssue();
}

QString StoreHealth::dataFile() const
{
    return m_store ? m_store->paths().dataFile : QString();
}

QCoro::Task<> StoreHealth::restoreNewestAutomaticBackup()
{
    if (m_store)
        co_await m_store->backups().restoreNewestAutomaticBackup();
}

QCoro::Task<> StoreHealth::restoreManualBackup(QString folder)
{
    if (m_store)
        co_await m_store->backups().restoreManualBackup(std::move(folder));
}

QCoro::Task<> StoreHealth::exportBackup(QString destination)
{
    // Returning quietly, as the restores do, would let the caller believe that a backup had been
    // written.
    if (!m_store)
        throw StorePersistenceGone();
    co_await m_store->backups().exportBackup(std::move(destination));
}

void StoreHealth::reportRestoreFailure(const QString &description)
{
    if (m_store)
        m_store->reportRestoreFailure(description);
}

} // namespace kestrelay
