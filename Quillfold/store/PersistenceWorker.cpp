/*
 * Runs a queue of numbered jobs on one thread that alone uses the writer while it runs. Snapshots,
 * outcome entries and tasks all enter the same queue, and run() takes them from the front one by
 * one. The mutex guards the queue, the results, both counters and the stop flag, but is not held
 * while a job works, so handing over a job does not wait for the disk. Writes leave a result and
 * may finish a future; tasks only advance the finished number.
 */
#include "store/PersistenceWorker.h"

#include "store/StateWriter.h"

#include <QThread>

#include <exception>

using namespace Qt::StringLiterals;

namespace kestrelay {

// The thread starts in the constructor's body, when the members run() uses have all been
// initialised.
PersistenceWorker::PersistenceWorker(std::unique_ptr<StateWriter> writer, QObject *parent)
    : QObject(parent)
    , m_writer(std::move(writer))
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QString::fromLatin1(threadName));
    m_thread->start();
}

PersistenceWorker::~PersistenceWorker()
{
    {
        // Set under the mutex, so the thread cannot find the flag clear and then miss the wake-up
        // as it goes to sleep.
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_jobQueued.wakeAll();
    }
    // The lock is released by now, since the thread needs it to empty the queue. Members are
    // destroyed only after this returns.
    m_thread->wait();
}

quint64 PersistenceWorker::enqueue(CampaignStoredState state)
{
    return queue({0, std::move(state), {}, std::nullopt, std::nullopt});
}

QFuture<std::optional<PersistenceError>> PersistenceWorker::enqueueObserved(CampaignStoredState state)
{
    QPromise<std::optional<PersistenceError>> outcome;
    // The future must be fetched before the promise is moved into the job.
    QFuture<std::optional<PersistenceError>> future = outcome.future();
    outcome.start();
    queue({0, std::move(state), {}, std::nullopt, std::move(outcome)});
    return future;
}

QFuture<std::optional<PersistenceError>> PersistenceWorker::enqueueOutcomesObserved(QList<OutcomeJournalEntry> entries)
{
    QPromise<std::optional<PersistenceError>> outcome;
    QFuture<std::optional<PersistenceError>> future = outcome.future();
    outcome.start();
    queue({0, {}, {}, std::move(entries), std::move(outcome)});
    return future;
}

// The snapshot travels inside the task and the job's own state stays empty, so run() treats this
// as a task and not as a write.
void PersistenceWorker::prepare(CampaignStoredState state)
{
    queue({0,
           {},
           [state = std::move(state)](StateWriter &writer) { writer.prepare(state); },
           std::nullopt,
           std::nullopt});
}

// Number and place in the queue are given under one lock, so two callers cannot end up with 7
// queued ahead of 6.
quint64 PersistenceWorker::queue(Job job)
{
    QMutexLocker locker(&m_mutex);
    job.writeNumber = ++m_lastQueued;
    const quint64 number = job.writeNumber;
    m_jobs.push_back(std::move(job));
    m_jobQueued.wakeAll();
    return number;
}

quint64 PersistenceWorker::lastQueued() const
{
    QMutexLocker locker(&m_mutex);
    return m_lastQueued;
}

// One comparison is enough because jobs finish in number order. Calling this from the writer
// thread for an unfinished job would block forever, as that thread is the one that advances the
// number.
void PersistenceWorker::waitFor(quint64 writeNumber)
{
    QMutexLocker locker(&m_mutex);
    while (m_lastFinished < writeNumber)
        m_jobFinished.wait(&m_mutex);
}

void PersistenceWorker::waitUntilIdle()
{
    quint64 last;
    {
        QMutexLocker locker(&m_mutex);
        // Fixes the target first, so jobs queued during the wait do not prolong it.
        last = m_lastQueued;
    }
    waitFor(last);
}

void PersistenceWorker::runBetweenWrites(const std::function<void(StateWriter &)> &task)
{
    // Written on the writer thread before the job counts as finished, read here only after
    // waitFor() has seen that under the mutex.
    std::exception_ptr failure;
    quint64 number;
    {
        QMutexLocker locker(&m_mutex);
        number = ++m_lastQueued;
        // This thread waits below, so the references outlive the job.
        m_jobs.push_back({number,
                          {},
                          [&task, &failure](StateWriter &writer) {
                              try {
                                  task(writer);
                              } catch (...) {
                                  // Escaping the writer thread would end the process and leave
                                  // this thread waiting for a job that never finishes.
                                  failure = std::current_exception();
                              }
                          },
                          std::nullopt,
                          std::nullopt});
        m_jobQueued.wakeAll();
    }
    waitFor(number);
    if (failure)
        std::rethrow_exception(failure);
}

QFuture<std::exception_ptr> PersistenceWorker::runBetweenWritesObserved(std::function<void(StateWriter &)> task)
{
    // Shared: a job's task is copyable, a promise is not.
    auto outcome = std::make_shared<QPromise<std::exception_ptr>>();
    QFuture<std::exception_ptr> future = outcome->future();
    outcome->start();
    queue({0,
           {},
           [task = std::move(task), outcome](StateWriter &writer) {
               std::exception_ptr failure;
               try {
                   task(writer);
               } catch (...) {
                   failure = std::current_exception();
               }
               // The future finishes before run() marks the job as finished; for writes the order
               // is the other way round.
               outcome->addResult(failure);
               outcome->finish();
           },
           std::nullopt,
           std::nullopt});
    return future;
}

QList<PersistenceWorker::Result> PersistenceWorker::takeResults()
{
    QMutexLocker locker(&m_mutex);
    // Leaves the list empty, which lets the next result emit the signal again.
    return std::exchange(m_results, {});
}

void PersistenceWorker::run()
{
    for (;;) {
        Job job;
        {
            QMutexLocker locker(&m_mutex);
            while (m_jobs.empty() && !m_stopping)
                m_jobQueued.wait(&m_mutex);
            // Stopping only once the queue is empty: every snapshot handed over is written.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Tasks skip the results, so their numbers are missing from the sequence takeResults()
        // returns.
        if (job.task) {
            job.task(*m_writer);
            QMutexLocker locker(&m_mutex);
            m_lastFinished = job.writeNumber;
            m_jobFinished.wakeAll();
            continue;
        }
        std::optional<PersistenceError> error =
            job.outcomes ? m_writer->appendOutcomes(*job.outcomes) : m_writer->write(job.state);
        // The snapshot's memory is released here, off the GUI thread.
        job.state = {};
        job.outcomes.reset();
        bool first;
        {
            QMutexLocker locker(&m_mutex);
            // One signal covers a batch: if writes 4 and 5 end before anyone takes results, only 4
            // signals and takeResults() returns both.
            first = m_results.isEmpty();
            m_results.append({job.writeNumber, error});
            m_lastFinished = job.writeNumber;
            m_jobFinished.wakeAll();
        }
        // Only now: whoever the future wakes takes the results, and this one must be among them.
        if (job.outcome) {
            job.outcome->addResult(error);
            job.outcome->finish();
        }
        // Emitted without the lock, so a directly connected slot can call takeResults() without
        // deadlock.
        if (first)
            emit resultsAvailable();
    }
}

} // namespace kestrelay
