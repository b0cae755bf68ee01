/*
 * Decorates another StateWriter: each call first consults the shared log under its mutex, then
 * passes on to the inner writer, returns a scripted error or throws. The test scripts outcomes and
 * reads the records through that same log while writes run on another thread.
 */
#include "RecordingWriter.h"

#include "store/CampaignStoredState.h"

#include <QThread>

#include <stdexcept>
#include <utility>

namespace kestrelay::test {

RecordingWriter::RecordingWriter(std::shared_ptr<Log> log, std::unique_ptr<StateWriter> inner)
    : m_log(std::move(log))
    , m_inner(std::move(inner))
{}

std::optional<PersistenceError> RecordingWriter::write(const CampaignStoredState &state)
{
    // The gate is copied under the lock but waited on outside it: releaseWrites() takes the same
    // mutex, so waiting while holding it would block the release. The copy also keeps the
    // semaphore alive if letWritesThrough() drops it meanwhile.
    std::shared_ptr<QSemaphore> gate;
    {
        QMutexLocker locker(&m_log->mutex);
        gate = m_log->gate;
    }
    if (gate)
        gate->tryAcquire(1, 10000);
    std::optional<PersistenceError> scripted;
    bool hasScript = false;
    {
        QMutexLocker locker(&m_log->mutex);
        m_log->written.append(state);
        m_log->threadNames.append(QThread::currentThread()->objectName());
        if (!m_log->scriptedOutcomes.empty()) {
            hasScript = true;
            scripted = m_log->scriptedOutcomes.front();
            m_log->scriptedOutcomes.pop_front();
        }
    }
    // A scripted nullopt uses up its turn but falls through to the real write.
    if (hasScript && scripted)
        return scripted;
    return m_inner->write(state);
}

std::optional<PersistenceError> RecordingWriter::replaceWithDocument(const QByteArray &bytes)
{
    std::optional<QByteArray> replacement;
    {
        QMutexLocker locker(&m_log->mutex);
        // Taken and cleared in one step, so one restore gets the replacement and the next does
        // not.
        replacement = std::exchange(m_log->nextDocumentReplacement, std::nullopt);
    }
    return m_inner->replaceWithDocument(replacement.value_or(bytes));
}

void RecordingWriter::noteDataFileRead(const FileIdentity &identity)
{
    {
        QMutexLocker locker(&m_log->mutex);
        if (m_log->throwWhenReadNoted)
            throw std::runtime_error("injected fault inside the load");
    }
    m_inner->noteDataFileRead(identity);
}

} // namespace kestrelay::test
