#pragma once

#include "store/CampaignStoredState.h"
#include "store/OutcomeJournal.h"
#include "store/PersistenceError.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QPromise>
#include <QWaitCondition>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QThread;

// The store's one writer thread ("com.quarrytale.Kestrelay.persistence") and its queue. Snapshots
// are written one at a time, in the order they were handed over, so the file always ends with the
// newest one. Every write gets a number, increasing with the order of hand-over; results carry it,
// so that the store can tell a late report of an older write from the newest outcome.
//
// The object itself belongs to the GUI thread: hand snapshots over and take results there. Its
// destructor lets the thread finish everything already queued.

namespace kestrelay {

class StateWriter;

class PersistenceWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr char threadName[] = "com.quarrytale.Kestrelay.persistence";

    struct Result
    {
        quint64 writeNumber = 0;
        std::optional<PersistenceError> error;
        bool operator==(const Result &) const = default;
    };

    explicit PersistenceWorker(std::unique_ptr<StateWriter> writer, QObject *parent = nullptr);
    ~PersistenceWorker() override;

    // Queues the snapshot and returns its write number at once.
    quint64 enqueue(CampaignStoredState state);
    // Queues the snapshot like enqueue() and returns a future that finishes with the write's
    // outcome (its failure, none on success) once it has ended, for a caller that must not block.
    // The result is also reported through takeResults() as for any write.
    QFuture<std::optional<PersistenceError>> enqueueObserved(CampaignStoredState state);
    // Queues StateWriter::appendOutcomes() with the entries, as a write of its own: numbered, and
    // reported like the writes of snapshots. The future is as for enqueueObserved().
    QFuture<std::optional<PersistenceError>> enqueueOutcomesObserved(QList<OutcomeJournalEntry> entries);
    // Queues StateWriter::prepare() with the snapshot, behind what is queued; returns at once.
    // Leaves no result for takeResults().
    void prepare(CampaignStoredState state);
    // Blocks until the write with this number (and so every earlier one) has ended.
    void waitFor(quint64 writeNumber);
    // Blocks until everything queued so far has been written.
    void waitUntilIdle();
    // Runs `task` on the writer thread once everything queued before it has been written, and
    // blocks until it has run. For file work that must not interleave with the writes of saves
    // (a restore replacing the data file); the task gets the writer, which owns the data file. It
    // leaves no result for takeResults(). What the task throws is caught on the writer thread,
    // which goes on with the queue, and thrown again here.
    void runBetweenWrites(const std::function<void(StateWriter &)> &task);
    // Queues `task` like runBetweenWrites() and returns at once, for a caller that must not block.
    // The future finishes once the task has run, with what it threw (none when it returned).
    QFuture<std::exception_ptr> runBetweenWritesObserved(std::function<void(StateWriter &)> task);
    // The number of the newest job queued so far (0 before the first).
    quint64 lastQueued() const;
    // The results that have come in since the last call, oldest first.
    QList<Result> takeResults();

signals:
    // Results are waiting to be taken. Emitted on the writer thread, so a connection to a GUI
    // object is queued; by the time it arrives, waitFor() may already have taken them.
    void resultsAvailable();

private:
    struct Job
    {
        quint64 writeNumber;
        CampaignStoredState state;
        std::function<void(StateWriter &)> task;            // set for runBetweenWrites(), which writes no state
        std::optional<QList<OutcomeJournalEntry>> outcomes; // set for enqueueOutcomesObserved()
        std::optional<QPromise<std::optional<PersistenceError>>> outcome; // set for enqueueObserved()
    };

    quint64 queue(Job job);

    void run();

    std::unique_ptr<StateWriter> m_writer;
    std::unique_ptr<QThread> m_thread;

    mutable QMutex m_mutex;
    QWaitCondition m_jobQueued;
    QWaitCondition m_jobFinished;
    std::deque<Job> m_jobs;
    QList<Result> m_results;
    quint64 m_lastQueued = 0;
    quint64 m_lastFinished = 0;
    bool m_stopping = false;
};

} // namespace kestrelay
