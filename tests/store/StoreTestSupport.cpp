/*
 * Gives store tests a writer that logs each state before passing it on, plus helpers for files and
 * sample states. States whose save is refused by script are logged too. The log is held by a
 * shared pointer, so a test can script outcomes and read records while writes run on another
 * thread, and its mutex guards both.
 */
#include "StoreTestSupport.h"

#include "store/CampaignStoredState.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

#include <utility>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kestrelay::testing {

RecordingWriter::RecordingWriter(std::shared_ptr<Log> log, std::unique_ptr<StateWriter> inner)
    : m_log(std::move(log))
    , m_inner(std::move(inner))
{}

std::optional<PersistenceError> RecordingWriter::write(const CampaignStoredState &state)
{
    std::optional<PersistenceError> scripted;
    bool hasScript = false;
    {
        QMutexLocker locker(&m_log->mutex);
        m_log->written.append(state);
        m_log->threadNames.append(QThread::currentThread()->objectName());
        // Each call uses up one scripted outcome, oldest first. A scripted error is returned
        // without writing; a scripted nullopt goes on to the real write, outside the lock.
        if (!m_log->scriptedOutcomes.empty()) {
            hasScript = true;
            scripted = m_log->scriptedOutcomes.front();
            m_log->scriptedOutcomes.pop_front();
        }
    }
    if (hasScript && scripted)
        return scripted;
    return m_inner->write(state);
}

std::optional<PersistenceError> RecordingWriter::replaceWithDocument(const QByteArray &bytes)
{
    std::optional<QByteArray> replacement;
    {
        QMutexLocker locker(&m_log->mutex);
        // Taken and cleared in one step, so a replacement serves one call only and the next passes
        // its own bytes on.
        replacement = std::exchange(m_log->nextDocumentReplacement, std::nullopt);
    }
    return m_inner->replaceWithDocument(replacement.value_or(bytes));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void setModifiedSecondsAgo(const QString &path, int secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

CampaignStoredState sampleState(const QString &marker)
{
    CampaignStoredState state;
    // Built the same way every time, so that two calls encode to the same bytes.
    Campaign campaign;
    // A version 5 UUID is a hash of its input, so equal markers give equal ids.
    campaign.id = QUuid::createUuidV5(QUuid(), marker);
    campaign.title = marker;
    state.campaigns = {campaign};
    state.suppressedEmails = {marker + u"@example.se"_s};
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = true;
    return state;
}

} // namespace kestrelay::testing
