#pragma once

#include "store/CampaignPersistenceIssue.h"
#include "store/CampaignStoredState.h"
#include "store/OutcomeJournal.h"
#include "store/PersistenceError.h"
#include "store/StorePaths.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How the store's state reaches its file, and how well that goes: the pending save, the writer
// thread, the persistence issue the user sees and whether saving is healthy. Part of the store,
// which hands it a snapshot of its state on demand; the store's parts that write the data folder
// themselves (a restore) go through its writer too. GUI thread only.
//
// Saving: a save is requested at once (deferred to the next turn of the event loop, so that
// several requests of one turn write once) or after the typing pause (1.2 s after the last such
// request). A request replaces the one still pending. The snapshot is taken when the save runs and
// written by the PersistenceWorker. saveNow() writes synchronously, behind whatever is queued. A
// failed write never reaches the caller: it becomes the `save` issue, which the next successful
// write clears.
//
// Pending work is never dropped: quitting, losing the active state and destroying it write a
// pending save at once; quitting awaits the end of the writer's queue, destroying blocks until it
// (it runs in destructors, where no event loop may turn), losing the active state does not wait
// for it.
// Once quitting has begun (finishPendingWrites()), the windows' own saves as they close have
// nothing new to write: saveNow() and saveNowAsync() then write only a state that differs from the
// last one handed over (or when that write failed), and otherwise wait for that write.
//
// Recipients' outcomes: a send run's edit of one recipient asks for saveOutcome() instead of a
// save. When the writer keeps an outcome journal, the outcomes alone are appended to it at the
// next turn of the event loop (or at once, awaited, through saveOutcomesAsync()), so a recipient
// costs the same whatever the size of the store; otherwise they are saved as any change is. The
// journal is folded into the data file by the next save of the whole state: one asked for, one
// the journal makes due once it holds as many outcomes as the store has recipients (so writing
// the data file stays a constant share of each outcome), and one at quitting and destruction.

namespace kestrelay {

class Clock;
class ClockAlarm;
class PersistenceWorker;
class StateWriter;

// Thrown into a coroutine awaiting saveNowAsync() when the persistence is destroyed first.
class StorePersistenceGone : public std::exception
{
public:
    const char *what() const noexcept override;
};

class StorePersistence : public QObject
{
    Q_OBJECT

public:
    enum class SaveTiming { immediate, afterTypingPause };
    static constexpr qint64 typingPauseMilliseconds = 1200;

    // `snapshot` gives the state to write, at the moment a save runs.
    StorePersistence(StorePaths paths, Clock &clock, std::unique_ptr<StateWriter> writer,
                     std::function<CampaignStoredState()> snapshot, QObject *parent = nullptr);
    ~StorePersistence() override;

    void scheduleSave(SaveTiming timing);
    // Asks for a recipient's outcome to be written (see above).
    void saveOutcome(OutcomeJournalEntry entry);
    // saveNowAsync() for the outcomes asked for so far: when the writer keeps a journal and no save
    // of the whole state is due, appends them to it (or, when they were handed over already,
    // awaits that) and completes with that write's failure; otherwise it is saveNowAsync().
    QCoro::Task<std::optional<PersistenceError>> saveOutcomesAsync();
    void saveNow();
    // saveNow() for a coroutine on the GUI thread, which awaits the write instead of blocking on
    // it, so the event loop keeps turning meanwhile. Completes once that write has ended and its outcome (health, the save issue) has been
    // taken, with the write's failure; none when it succeeded, and none when saves are blocked
    // after a failed load (nothing is written; isHealthy() tells). When this object is destroyed
    // first, the wait ends inside the destructor by throwing StorePersistenceGone: the callers'
    // objects went with it, so they must unwind without going on (and so their coroutine frames
    // are freed instead of waiting forever).
    QCoro::Task<std::optional<PersistenceError>> saveNowAsync();
    // Hands the state as it is now to the writer, replacing a pending save, and returns without
    // waiting for the write: for a caller whose flow does not depend on it (a failure becomes
    // the save issue, as for any write).
    void saveAtOnce() { runPendingSave(); }
    bool hasPendingSave() const { return m_pendingSave != nullptr; }
    // Writes a pending save at once; for the moments the app may stop running soon.
    void flushPendingSave();
    // Blocks until every write already handed to the writer has ended and takes its outcome; a
    // save still waiting for its moment stays pending.
    void waitForQueuedWrites();
    // Writes a pending save, then waits for every queued write, blocking (no event loop runs):
    // nothing the user did is left unwritten. For destruction.
    void finishPendingWrites();
    // finishPendingWrites() for quitting: hands a pending save to the writer and awaits every
    // queued write instead of blocking on it. Throws StorePersistenceGone as saveNowAsync() does.
    QCoro::Task<> finishPendingWritesAsync();
    // Lets the writer get ready for the saves to come (see StateWriter::prepare) with the state
    // as it is now, in the background; nothing is written.
    void prepareWriter();
    // Queues `task` on the writer thread behind what is queued and returns at once; the future
    // finishes once it has run, with what it threw (none when it returned).
    QFuture<std::exception_ptr> runOnWriter(std::function<void(StateWriter &)> task);
    // Runs file work on the writer thread between two writes (see PersistenceWorker).
    void runBetweenWrites(const std::function<void(StateWriter &)> &task);
    // Queues file work like runBetweenWrites() and returns at once, for work whose outcome nobody
    // waits for; what it throws is dropped.
    void queueBetweenWrites(std::function<void(StateWriter &)> task);
    // runBetweenWrites() for a coroutine on the GUI thread: awaits the task instead of blocking on
    // it, and throws what the task threw. The task is given nothing of the store (the writer
    // thread must not touch the GUI thread's state). Throws StorePersistenceGone as
    // saveNowAsync() does.
    QCoro::Task<> runBetweenWritesAsync(std::function<void(StateWriter &)> task);
    // Takes the outcome of the writes that have ended, at once rather than when their report
    // arrives through the event loop.
    void takeWriteResults();
    // How many jobs (writes, and work between them) have been handed to the writer so far: a
    // caller awaiting one job tells by it whether others were handed over meanwhile.
    quint64 queuedJobCount() const;

    // Set when the data file found at start-up could not be read: nothing is written until a
    // backup is restored.
    bool savesBlockedByLoadFailure() const { return m_savesBlockedByLoadFailure; }
    void setSavesBlockedByLoadFailure(bool blocked);
    // While the store loads, what it holds is not what the user has: nothing is written (a save
    // asked for meanwhile does nothing).
    void setLoading(bool loading) { m_loading = loading; }
    // Both flags of health at once (a restore decides them together): one healthChanged at most.
    void setHealthFlags(bool savesBlockedByLoadFailure, bool lastWriteFailed);
    // True while what the user does is being written durably: saves are not blocked and the newest
    // write that has reported back succeeded. A send run must not start without it, or it could
    // mail people twice after a crash.
    bool isHealthy() const;

    const std::optional<CampaignPersistenceIssue> &issue() const { return m_issue; }
    void setIssue(std::optional<CampaignPersistenceIssue> issue);
    // The user closed the alert. The outcome of the writes is not forgotten: health stays as it is.
    // Closing a `save` issue also covers the failures of the writes already handed over by then,
    // which may report only afterwards (an awaited save lets the user close the alert before its
    // write ends): the user has just closed that news, so it does not come straight back. A write
    // handed over afterwards that fails is shown again.
    void dismissIssue();

signals:
    void issueChanged();
    void healthChanged(bool healthy);

private:
    void runPendingSave();
    // Quitting has begun (see saveNow()); a pending save goes to the writer now.
    void handOverForFinishing();
    // Hands the snapshot to the writer; the future finishes when its write has ended.
    QFuture<std::optional<PersistenceError>> handOver(CampaignStoredState snapshot);
    // Hands the outcomes asked for to the writer's journal, likewise.
    QFuture<std::optional<PersistenceError>> handOverOutcomes();
    // Whether the journal holds enough outcomes that the next save writes the whole state.
    bool journalIsFull() const;
    // True when `snapshot` shares the storage of every list with the last snapshot handed over
    // and equals it otherwise: nothing has changed since.
    bool handedOverAlready(const CampaignStoredState &snapshot) const;
    // Awaits the end of a write handed over and gives its outcome (see saveNowAsync()).
    QCoro::Task<std::optional<PersistenceError>> endOf(QFuture<std::optional<PersistenceError>> written);
    // Awaits the end of a job handed to the writer and takes the write results come in meanwhile.
    QCoro::Task<> untilFinished(QFuture<void> job);
    void handleSaveFailure(const PersistenceError &error);
    // Emits healthChanged when `change` altered health.
    template<typename F>
    void changingHealth(F &&change);

    StorePaths m_paths;
    Clock &m_clock;
    std::function<CampaignStoredState()> m_snapshot;
    std::optional<CampaignPersistenceIssue> m_issue;
    bool m_savesBlockedByLoadFailure = false;
    bool m_loading = false;
    std::unique_ptr<ClockAlarm> m_pendingSave;
    // A save of the whole state was asked for and is still pending.
    bool m_wholeSavePending = false;
    bool m_writerKeepsJournal = false;
    // Outcomes asked for and not handed over yet, and how many were handed to the journal since
    // the last write of the whole state.
    QList<OutcomeJournalEntry> m_pendingOutcomes;
    qsizetype m_outcomesInJournal = 0;
    // Results of writes numbered up to this one have been taken into account; older reports that
    // arrive later are stale.
    quint64 m_newestSettledWrite = 0;
    bool m_lastWriteFailed = false;
    // Failures of writes numbered up to this one were covered by closing the alert.
    quint64 m_failuresDismissedThrough = 0;
    bool m_finishing = false;
    std::optional<CampaignStoredState> m_lastHandedOver;
    QFuture<std::optional<PersistenceError>> m_lastWrite;
    std::unique_ptr<PersistenceWorker> m_worker;
    struct SaveWait;
    // The awaited saves whose write has not reported back.
    std::vector<std::shared_ptr<SaveWait>> m_saveWaits;
};

} // namespace kestrelay
