/*
 * Queues a write, runs a task that throws, then queues another write and a second task. The
 * exception must come out of runBetweenWrites on the calling thread, while the writer thread lives
 * on and handles what follows in order.
 */
#include "store/PersistenceWorker.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// Writes nothing: every snapshot it gets is only recorded.
class NullWriter : public StateWriter
{
public:
    // Reports success without touching the disk; RecordingWriter wraps this and keeps the log that
    // the test counts.
    std::optional<PersistenceError> write(const CampaignStoredState &) override { return std::nullopt; }
    std::optional<PersistenceError> replaceWithDocument(const QByteArray &) override { return std::nullopt; }
};

} // namespace

TEST(PersistenceWorkerTest, ATaskThatThrowsFailsOnTheCallingThreadAndTheQueueGoesOn)
{
    auto log = std::make_shared<RecordingWriter::Log>();
    PersistenceWorker worker(std::make_unique<RecordingWriter>(log, std::make_unique<NullWriter>()));

    const quint64 before = worker.enqueue(sampleState(u"före"_s));
    QString ranOn;
    try {
        worker.runBetweenWrites([&](StateWriter &) {
            // Noted before the throw, to show that the task ran on the writer thread although its
            // exception arrives here.
            ranOn = QThread::currentThread()->objectName();
            throw std::runtime_error("disk gone");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "disk gone");
    }
    EXPECT_EQ(ranOn, QString::fromLatin1(PersistenceWorker::threadName));

    // The writer thread is still there: later writes and tasks run, in order.
    const quint64 after = worker.enqueue(sampleState(u"efter"_s));
    bool ranLater = false;
    // The count is 2 only if both queued writes were done before this task.
    worker.runBetweenWrites([&](StateWriter &) { ranLater = log->count() == 2; });
    EXPECT_TRUE(ranLater);
    const QList<PersistenceWorker::Result> results = worker.takeResults();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).writeNumber, before);
    EXPECT_EQ(results.at(1).writeNumber, after);
}
