#include "store/CampaignStore.h"

#include "app/Logging.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/StoreFileWriter.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

namespace kestrelay {

CampaignStore::CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults,
                             QObject *parent)
    : CampaignStore(supportDirectory, std::move(userDefaults), SystemClock::shared(), parent)
{}

CampaignStore::CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                             QObject *parent)
    : CampaignStore(supportDirectory, std::move(userDefaults), clock,
                    std::make_unique<StoreFileWriter>(StorePaths::inFolder(supportDirectory), clock), parent)
{}

CampaignStore::CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                             std::unique_ptr<StateWriter> writer, QObject *parent)
    : QObject(parent)
    , m_paths(StorePaths::inFolder(supportDirectory))
    , m_userDefaults(std::move(userDefaults))
    , m_clock(clock)
    , m_worker(std::make_unique<PersistenceWorker>(std::move(writer)))
{
    connect(m_worker.get(), &PersistenceWorker::resultsAvailable, this, &CampaignStore::takeWriteResults,
            Qt::QueuedConnection);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &CampaignStore::finishPendingWrites);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                flushPendingSave();
        });
    }
}

CampaignStore::~CampaignStore()
{
    finishPendingWrites();
}

CampaignStoredState CampaignStore::makeStoredState() const
{
    CampaignStoredState snapshot = m_state;
    if (!snapshot.suppressionEntries)
        snapshot.suppressionEntries.emplace();
    return snapshot;
}

void CampaignStore::scheduleSave(SaveTiming timing)
{
    // Replacing the alarm cancels the save still pending: one write covers both requests.
    m_pendingSave.reset();
    const qint64 delay = timing == SaveTiming::immediate ? 0 : typingPauseMilliseconds;
    m_pendingSave = m_clock.callAfter(delay, this, [this] { runPendingSave(); });
}

void CampaignStore::runPendingSave()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure)
        return;
    // Taken now, not when requested, so that it holds every change made until this moment.
    m_worker->enqueue(makeStoredState());
}

void CampaignStore::saveNow()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure)
        return;
    m_worker->waitFor(m_worker->enqueue(makeStoredState()));
    takeWriteResults();
}

QCoro::Task<std::optional<PersistenceError>> CampaignStore::saveNowAsync()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure)
        co_return std::nullopt;
    QFuture<std::optional<PersistenceError>> written = m_worker->enqueueObserved(makeStoredState());
    // The store may be gone by the time the write reports back (its destructor waits for the
    // writer, then the future's wake-up is still queued).
    const QPointer<CampaignStore> self(this);
    const std::optional<PersistenceError> failure = co_await written;
    if (self)
        takeWriteResults();
    co_return failure;
}

void CampaignStore::flushPendingSave()
{
    if (hasPendingSave())
        saveNow();
}

void CampaignStore::waitForQueuedWrites()
{
    m_worker->waitUntilIdle();
    takeWriteResults();
}

void CampaignStore::finishPendingWrites()
{
    flushPendingSave();
    waitForQueuedWrites();
}

void CampaignStore::takeWriteResults()
{
    settle(m_worker->takeResults());
}

void CampaignStore::settle(QList<PersistenceWorker::Result> results)
{
    for (const auto &result : results) {
        if (result.error) {
            qCCritical(persistenceLogger()).noquote().nospace()
                << "Campaign data could not be saved (" << toString(result.error->kind)
                << "): " << privateValue(result.error->detail);
        }
    }
    // A write that reports back after a newer one has been settled says nothing about the file:
    // the newer write replaced it (or failed on its own account).
    results.removeIf([this](const auto &r) { return r.writeNumber <= m_newestSettledWrite; });
    if (results.isEmpty())
        return;
    const auto newest = *std::max_element(results.cbegin(), results.cend(),
                                          [](const auto &a, const auto &b) { return a.writeNumber < b.writeNumber; });
    m_newestSettledWrite = newest.writeNumber;
    changingHealth([&] { m_lastWriteFailed = newest.error.has_value(); });
    if (newest.error)
        handleSaveFailure(*newest.error);
    else if (m_persistenceIssue && m_persistenceIssue->kind == CampaignPersistenceIssue::Kind::save)
        setPersistenceIssue(std::nullopt);
}

void CampaignStore::handleSaveFailure(const PersistenceError &error)
{
    // The issue already shown stays, with its identifier, so the alert is not shown again.
    if (m_persistenceIssue && m_persistenceIssue->kind == CampaignPersistenceIssue::Kind::save)
        return;
    setPersistenceIssue(
        CampaignPersistenceIssue::saveFailure(error.description(), newestReadableAutomaticBackup().has_value()));
}

void CampaignStore::dismissPersistenceIssue()
{
    setPersistenceIssue(std::nullopt);
}

void CampaignStore::setPersistenceIssue(std::optional<CampaignPersistenceIssue> issue)
{
    if (issue == m_persistenceIssue)
        return;
    m_persistenceIssue = std::move(issue);
    emit persistenceIssueChanged();
}

void CampaignStore::setSavesBlockedByLoadFailure(bool blocked)
{
    changingHealth([&] { m_savesBlockedByLoadFailure = blocked; });
}

void CampaignStore::setHealthFlags(bool savesBlockedByLoadFailure, bool lastWriteFailed)
{
    changingHealth([&] {
        m_savesBlockedByLoadFailure = savesBlockedByLoadFailure;
        m_lastWriteFailed = lastWriteFailed;
    });
}

bool CampaignStore::isPersistenceHealthy() const
{
    return !m_savesBlockedByLoadFailure && !m_lastWriteFailed;
}

template<typename F>
void CampaignStore::changingHealth(F &&change)
{
    const bool before = isPersistenceHealthy();
    change();
    if (isPersistenceHealthy() != before)
        emit persistenceHealthChanged(isPersistenceHealthy());
}

QStringList CampaignStore::automaticBackupFiles() const
{
    return BackupFolder::jsonFilesNewestFirst(m_paths.backupsDirectory);
}

std::optional<QString> CampaignStore::newestReadableAutomaticBackup() const
{
    return BackupFolder::newestReadableFile(m_paths.backupsDirectory);
}

} // namespace kestrelay
