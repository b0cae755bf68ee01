#pragma once

#include "store/CampaignStoredState.h"
#include "store/StateWriter.h"
#include "store/StoreFileWriter.h"

#include <QByteArray>
#include <QMutex>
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

private:
    std::shared_ptr<Log> m_log;
    std::unique_ptr<StateWriter> m_inner;
};

} // namespace kestrelay::test
