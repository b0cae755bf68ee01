#pragma once

#include "store/CampaignStoredState.h"
#include "store/StateWriter.h"
#include "store/StoreFileWriter.h"

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace kestrelay::test {

// Sits in front of the real file writer on the writer thread: records every snapshot it gets and
// the thread it ran on, and fails the writes the test asks it to fail (without touching the file).
// A restore's document goes through as it is, unless the test gave bytes to write in its place.
class RecordingWriter : public StateWriter
{
public:
    struct Log
    {
        QMutex mutex;
        QList<CampaignStoredState> written;
        QStringList threadNames;
        std::deque<std::optional<PersistenceError>> scriptedOutcomes; // nullopt: write for real
        std::optional<QByteArray> nextDocumentReplacement;
        // Set: being told of the data file read at load throws, as a fault inside the load would.
        bool throwWhenReadNoted = false;
        // Set by holdWrites(): each write then waits on the writer thread for one release (or,
        // should the test fail before that, a generous limit, so that the store can still go).
        std::shared_ptr<QSemaphore> gate;

        qsizetype count()
        {
            QMutexLocker locker(&mutex);
            return written.size();
        }
        CampaignStoredState last()
        {
            QMutexLocker locker(&mutex);
            return written.isEmpty() ? CampaignStoredState() : written.last();
        }
        void failNext(PersistenceError error)
        {
            QMutexLocker locker(&mutex);
            scriptedOutcomes.push_back(std::move(error));
        }
        void succeedNext()
        {
            QMutexLocker locker(&mutex);
            scriptedOutcomes.push_back(std::nullopt);
        }
        void holdWrites()
        {
            QMutexLocker locker(&mutex);
            gate = std::make_shared<QSemaphore>();
        }
        void releaseWrites(int count = 1)
        {
            QMutexLocker locker(&mutex);
            gate->release(count);
        }
        // Writes no longer wait (one already waiting still needs its release).
        void letWritesThrough()
        {
            QMutexLocker locker(&mutex);
            gate.reset();
        }
        // The next restored document is written as `bytes` instead.
        void replaceNextDocument(QByteArray bytes)
        {
            QMutexLocker locker(&mutex);
            nextDocumentReplacement = std::move(bytes);
        }
    };

    RecordingWriter(std::shared_ptr<Log> log, std::unique_ptr<StateWriter> inner);
    std::optional<PersistenceError> write(const CampaignStoredState &state) override;
    std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override;
    void noteDataFileRead(const FileIdentity &identity) override;

private:
    std::shared_ptr<Log> m_log;
    std::unique_ptr<StateWriter> m_inner;
};

} // namespace kestrelay::test
