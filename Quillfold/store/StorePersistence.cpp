#include "store/StorePersistence.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Logging.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/PersistenceWorker.h"
#include "store/StateWriter.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

namespace kestrelay {

struct StorePersistence::SaveWait
{
    AsyncEvent written;
    bool persistenceGone = false;
};

StorePersistence::StorePersistence(StorePaths paths, Clock &clock, std::unique_ptr<StateWriter> writer,
                                   std::function<CampaignStoredState()> snapshot, QObject *parent)
    : QObject(parent)
    , m_paths(std::move(paths))
    , m_clock(clock)
    , m_snapshot(std::move(snapshot))
    , m_writerKeepsJournal(writer && writer->keepsOutcomeJournal())
    , m_worker(std::make_unique<PersistenceWorker>(std::move(writer)))
{
    connect(m_worker.get(), &PersistenceWorker::resultsAvailable, this, &StorePersistence::takeWriteResults,
            Qt::QueuedConnection);
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &StorePersistence::finishPendingWrites);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // Handed to the writer at once, not waited for: nothing here goes on after it, and
            // the window keeps painting while the write ends.
            if (state != Qt::ApplicationActive && hasPendingSave())
                runPendingSave();
        });
    }
}

StorePersistence::~StorePersistence()
{
    finishPendingWrites();
    // Callers still awaiting a write unwind now, their frames freed on the way; their objects
    // went with this one, so none of them may go on.
    for (const std::shared_ptr<SaveWait> &wait : std::exchange(m_saveWaits, {})) {
        wait->persistenceGone = true;
        wait->written.set();
    }
}

const char *StorePersistenceGone::what() const noexcept
{
    return "the store went while a save was awaited";
}

void StorePersistence::scheduleSave(SaveTiming timing)
{
    // Replacing the alarm cancels the save still pending: one write covers both requests.
    m_pendingSave.reset();
    m_wholeSavePending = true;
    const qint64 delay = timing == SaveTiming::immediate ? 0 : typingPauseMilliseconds;
    m_pendingSave = m_clock.callAfter(delay, this, [this] { runPendingSave(); });
}

void StorePersistence::saveOutcome(OutcomeJournalEntry entry)
{
    // A whole save pending after the typing pause is made at once instead: it holds the outcome.
    if (!m_writerKeepsJournal || m_wholeSavePending) {
        scheduleSave(SaveTiming::immediate);
        return;
    }
    m_pendingOutcomes.append(std::move(entry));
    if (!m_pendingSave)
        m_pendingSave = m_clock.callAfter(0, this, [this] { runPendingSave(); });
}

bool StorePersistence::journalIsFull() const
{
    if (m_outcomesInJournal + m_pendingOutcomes.size() < 1'000)
        return false;
    qsizetype recipients = 0;
    for (const Campaign &campaign : m_snapshot().campaigns)
        recipients += campaign.recipients.size();
    return m_outcomesInJournal + m_pendingOutcomes.size() >= recipients;
}

void StorePersistence::runPendingSave()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure || m_loading)
        return;
    if (!m_wholeSavePending && !m_pendingOutcomes.isEmpty() && !journalIsFull()) {
        handOverOutcomes();
        return;
    }
    // Taken now, not when requested, so that it holds every change made until this moment.
    handOver(m_snapshot());
}

QFuture<std::optional<PersistenceError>> StorePersistence::handOverOutcomes()
{
    m_outcomesInJournal += m_pendingOutcomes.size();
    m_lastWrite = m_worker->enqueueOutcomesObserved(std::exchange(m_pendingOutcomes, {}));
    return m_lastWrite;
}

QFuture<std::optional<PersistenceError>> StorePersistence::handOver(CampaignStoredState snapshot)
{
    // The whole state holds every outcome asked for, and its write ends the journal.
    m_wholeSavePending = false;
    m_pendingOutcomes.clear();
    m_outcomesInJournal = 0;
    // Kept to tell an unchanged state; it shares its storage with the store's own, so it holds
    // memory only for lists changed since.
    m_lastHandedOver = snapshot;
    m_lastWrite = m_worker->enqueueObserved(std::move(snapshot));
    return m_lastWrite;
}

bool StorePersistence::handedOverAlready(const CampaignStoredState &snapshot) const
{
    if (!m_lastHandedOver)
        return false;
    const CampaignStoredState &last = *m_lastHandedOver;
    const auto sameList = [](const auto &a, const auto &b) {
        return a.size() == b.size() && a.constData() == b.constData();
    };
    const auto entries = [](const CampaignStoredState &state) {
        return state.suppressionEntries.value_or(QList<SuppressionEntry>());
    };
    return sameList(snapshot.campaigns, last.campaigns) && sameList(snapshot.contacts, last.contacts)
        && sameList(snapshot.contactLists, last.contactLists)
        && sameList(snapshot.suppressedEmails, last.suppressedEmails)
        && snapshot.suppressionEntries.has_value() == last.suppressionEntries.has_value()
        && sameList(entries(snapshot), entries(last)) && snapshot.selectedCampaignID == last.selectedCampaignID
        && snapshot.starterCampaignInstalled == last.starterCampaignInstalled;
}

void StorePersistence::saveNow()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure || m_loading)
        return;
    CampaignStoredState snapshot = m_snapshot();
    if (m_finishing && handedOverAlready(snapshot)) {
        QFuture<std::optional<PersistenceError>>(m_lastWrite).waitForFinished();
        takeWriteResults();
        // Written already, unless that write failed.
        if (!m_lastWriteFailed)
            return;
    }
    handOver(std::move(snapshot)).waitForFinished();
    takeWriteResults();
}

QCoro::Task<std::optional<PersistenceError>> StorePersistence::saveNowAsync()
{
    m_pendingSave.reset();
    if (m_savesBlockedByLoadFailure || m_loading)
        co_return std::nullopt;
    CampaignStoredState snapshot = m_snapshot();
    if (m_finishing && handedOverAlready(snapshot)) {
        std::optional<PersistenceError> earlier;
        if (m_lastWrite.isFinished()) {
            takeWriteResults();
            earlier = m_lastWrite.result();
        } else {
            earlier = co_await endOf(m_lastWrite);
        }
        // Written already, unless that write failed.
        if (!earlier)
            co_return std::nullopt;
        snapshot = m_snapshot();
    }
    const std::optional<PersistenceError> outcome = co_await endOf(handOver(std::move(snapshot)));
    co_return outcome;
}

QCoro::Task<std::optional<PersistenceError>> StorePersistence::saveOutcomesAsync()
{
    if (!m_writerKeepsJournal || m_wholeSavePending || m_savesBlockedByLoadFailure || journalIsFull()
        || (m_pendingOutcomes.isEmpty() && m_lastWrite.isCanceled())) {
        const std::optional<PersistenceError> outcome = co_await saveNowAsync();
        co_return outcome;
    }
    if (!m_pendingOutcomes.isEmpty()) {
        m_pendingSave.reset();
        handOverOutcomes();
    }
    // The newest write holds them: the outcomes handed over last, or a later write.
    const std::optional<PersistenceError> outcome = co_await endOf(m_lastWrite);
    co_return outcome;
}

QCoro::Task<std::optional<PersistenceError>> StorePersistence::endOf(QFuture<std::optional<PersistenceError>> written)
{
    const QFuture<void> job(written);
    co_await untilFinished(job);
    co_return written.result();
}

QCoro::Task<> StorePersistence::untilFinished(QFuture<void> job)
{
    // The watcher is ours: when the store goes first, its wake-up goes too, and the destructor
    // ends the wait instead.
    const auto wait = std::make_shared<SaveWait>();
    m_saveWaits.push_back(wait);
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [wait, watcher] {
        watcher->deleteLater();
        wait->written.set();
    });
    watcher->setFuture(job);
    co_await wait->written;
    if (wait->persistenceGone)
        throw StorePersistenceGone();
    std::erase(m_saveWaits, wait);
    takeWriteResults();
}

void StorePersistence::flushPendingSave()
{
    if (hasPendingSave())
        saveNow();
}

void StorePersistence::waitForQueuedWrites()
{
    m_worker->waitUntilIdle();
    takeWriteResults();
}

void StorePersistence::finishPendingWrites()
{
    // Blocking: this runs in destructors, where a nested event loop would deliver events to
    // objects going away.
    handOverForFinishing();
    waitForQueuedWrites();
}

QCoro::Task<> StorePersistence::finishPendingWritesAsync()
{
    handOverForFinishing();
    // Behind every write queued so far: once it has run, they have ended.
    co_await runBetweenWritesAsync([](StateWriter &) {});
}

void StorePersistence::handOverForFinishing()
{
    m_finishing = true;
    // Outcomes in the journal are folded into the data file, so that it holds everything again.
    const bool hadPendingSave = hasPendingSave() || m_outcomesInJournal > 0;
    m_pendingSave.reset();
    if (hadPendingSave && !m_savesBlockedByLoadFailure && !m_loading)
        handOver(m_snapshot());
}

void StorePersistence::prepareWriter()
{
    if (!m_savesBlockedByLoadFailure && !m_loading)
        m_worker->prepare(m_snapshot());
}

QFuture<std::exception_ptr> StorePersistence::runOnWriter(std::function<void(StateWriter &)> task)
{
    return m_worker->runBetweenWritesObserved(std::move(task));
}

void StorePersistence::runBetweenWrites(const std::function<void(StateWriter &)> &task)
{
    m_worker->runBetweenWrites(task);
}

void StorePersistence::queueBetweenWrites(std::function<void(StateWriter &)> task)
{
    m_worker->runBetweenWritesObserved(std::move(task));
}

QCoro::Task<> StorePersistence::runBetweenWritesAsync(std::function<void(StateWriter &)> task)
{
    const QFuture<std::exception_ptr> ran = m_worker->runBetweenWritesObserved(std::move(task));
    const QFuture<void> job(ran);
    co_await untilFinished(job);
    if (const std::exception_ptr failure = ran.result())
        std::rethrow_exception(failure);
}

quint64 StorePersistence::queuedJobCount() const
{
    return m_worker->lastQueued();
}

void StorePersistence::takeWriteResults()
{
    QList<PersistenceWorker::Result> results = m_worker->takeResults();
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
    if (newest.error && newest.writeNumber > m_failuresDismissedThrough)
        handleSaveFailure(*newest.error);
    else if (m_issue && m_issue->kind == CampaignPersistenceIssue::Kind::save)
        setIssue(std::nullopt);
}

void StorePersistence::handleSaveFailure(const PersistenceError &error)
{
    // The issue already shown stays, with its identifier, so the alert is not shown again.
    if (m_issue && m_issue->kind == CampaignPersistenceIssue::Kind::save)
        return;
    setIssue(CampaignPersistenceIssue::saveFailure(
        error.description(), BackupFolder::newestReadableFile(m_paths.backupsDirectory).has_value()));
}

void StorePersistence::setIssue(std::optional<CampaignPersistenceIssue> issue)
{
    if (issue == m_issue)
        return;
    m_issue = std::move(issue);
    emit issueChanged();
}

void StorePersistence::dismissIssue()
{
    if (m_issue && m_issue->kind == CampaignPersistenceIssue::Kind::save)
        m_failuresDismissedThrough = m_worker->lastQueued();
    setIssue(std::nullopt);
}

void StorePersistence::setSavesBlockedByLoadFailure(bool blocked)
{
    changingHealth([&] { m_savesBlockedByLoadFailure = blocked; });
}

void StorePersistence::setHealthFlags(bool savesBlockedByLoadFailure, bool lastWriteFailed)
{
    changingHealth([&] {
        m_savesBlockedByLoadFailure = savesBlockedByLoadFailure;
        m_lastWriteFailed = lastWriteFailed;
    });
}

bool StorePersistence::isHealthy() const
{
    return !m_savesBlockedByLoadFailure && !m_lastWriteFailed;
}

template<typename F>
void StorePersistence::changingHealth(F &&change)
{
    const bool before = isHealthy();
    change();
    if (isHealthy() != before)
        emit healthChanged(isHealthy());
}

} // namespace kestrelay
