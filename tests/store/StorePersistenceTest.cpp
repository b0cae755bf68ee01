/*
 * Drives the store's saving part without the store: a test changes m_state, asks for a save, and
 * moves a virtual clock, so the typing pause takes no real time. When a save runs, the persistence
 * takes a snapshot through a callback and hands it to a writer on a thread of its own. There a
 * recording writer logs it and either fails as the test ordered or passes it on to the real file
 * writer. The outcome comes back as an issue and a health flag. After a deferred save a test must
 * wait for the queued writes before it reads the log; saveNow has its outcome ready on return.
 */
#include "store/StorePersistence.h"

#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/StoreFileWriter.h"
#include "support/LogCapture.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = CampaignPersistenceIssue::Kind;

const PersistenceError diskFull{PersistenceError::Kind::fileNotWritten, u"No space left on device"_s};

// The store's saving part on its own, over a state of the test's: edits change that state
// directly, as the store's operations change its own before they ask for a save.
class StorePersistenceTest : public ::testing::Test
{
protected:
    std::unique_ptr<StorePersistence> makePersistence()
    {
        auto writer = std::make_unique<StoreFileWriter>(m_paths, m_clock);
        // The callback reads m_state anew for each snapshot, so edits made between the request and
        // the save are included. The log is shared, so it can still be read after the persistence
        // is gone.
        return std::make_unique<StorePersistence>(
            m_paths, m_clock, std::make_unique<RecordingWriter>(m_log, std::move(writer)), [this] { return m_state; });
    }
    // A fresh log, state and persistence, for each case of a table.
    void startAfresh()
    {
        // The log has to be replaced before the persistence is made, because the new writer keeps
        // the one it is given. The assignment below destroys the old persistence only after the
        // new one exists.
        m_log = std::make_shared<RecordingWriter::Log>();
        m_state = CampaignStoredState();
        m_persistence = makePersistence();
    }
    // The markers pile up in one list, so a logged snapshot shows exactly which edits it
    // contained.
    void edit(const QString &marker) { m_state.suppressedEmails.append(marker); }
    // Lets the GUI thread deliver what the writer thread posted to the persistence.
    void deliverPostedEvents() { QCoreApplication::sendPostedEvents(m_persistence.get(), QEvent::MetaCall); }

    QTemporaryDir m_dir;
    StorePaths m_paths = StorePaths::inFolder(m_dir.path());
    VirtualClock m_clock;
    std::shared_ptr<RecordingWriter::Log> m_log = std::make_shared<RecordingWriter::Log>();
    CampaignStoredState m_state;
    // Must stay the last member: making it uses the paths, the clock and the log above. It is also
    // destroyed first, while the state its callback reads is still there, since its destruction
    // may write a pending save.
    std::unique_ptr<StorePersistence> m_persistence = makePersistence();
};

// Holds every write on the writer thread until the test opens the gate (or, should the test fail
// before that, until a generous limit, so that the store can still be destroyed).
class GateWriter : public StateWriter
{
public:
    GateWriter(std::shared_ptr<QSemaphore> gate, std::unique_ptr<StateWriter> inner)
        : m_gate(std::move(gate))
        , m_inner(std::move(inner))
    {}
    std::optional<PersistenceError> write(const CampaignStoredState &state) override
    {
        // Each write uses up one permit and gives none back, so a test has to release one for
        // every write it expects.
        m_gate->tryAcquire(1, 10000);
        return m_inner->write(state);
    }
    // Passes straight through: only writes of the state are held at the gate.
    std::optional<PersistenceError> replaceWithDocument(const QByteArray &bytes) override
    {
        return m_inner->replaceWithDocument(bytes);
    }

private:
    std::shared_ptr<QSemaphore> m_gate;
    std::unique_ptr<StateWriter> m_inner;
};

enum class WriteOp { edit, typing, atOnce, saveNow, advance, expectWrites };

struct Step
{
    WriteOp op;
    // Seconds for advance, the total number of writes since the case began for expectWrites, and
    // unused by the other operations.
    double value = 0;
};

} // namespace

TEST_F(StorePersistenceTest, SaveModesCoalesceIntoOneWriteOfTheNewestState)
{
    struct Case
    {
        const char *name;
        std::vector<Step> steps;
    };
    std::vector<Step> typingTenTimes;
    // Each request starts the pause again. A round lasts 1.1 s, short of the 1.2 s pause, so 11 s
    // go by without a write.
    for (int i = 0; i < 10; ++i)
        typingTenTimes.insert(
            typingTenTimes.end(),
            {{WriteOp::edit}, {WriteOp::typing}, {WriteOp::advance, 1.1}, {WriteOp::expectWrites, 0}});
    // The extra 0.1 s completes the pause, 1.1 + 0.1 = 1.2 s after the last request. The 10 s
    // after that show that none of the earlier requests left a save behind.
    typingTenTimes.insert(
        typingTenTimes.end(),
        {{WriteOp::advance, 0.1}, {WriteOp::expectWrites, 1}, {WriteOp::advance, 10}, {WriteOp::expectWrites, 1}});

    // The latest request decides the time: typing after an at-once request puts the save off to
    // the full pause, so there is nothing at 1.199 s and one write at 1.2 s. In the last row the
    // second edit asks for nothing; the save runs at 1.0 + 0.2 s, counted from the request, and
    // still includes that edit.
    const Case cases[] = {
        {"ten typing requests, each within the pause: one write 1.2 s after the last", typingTenTimes},
        {"typing then at once: one write at once, none after the pause",
         {{WriteOp::edit},
          {WriteOp::typing},
          {WriteOp::edit},
          {WriteOp::atOnce},
          {WriteOp::advance, 0},
          {WriteOp::expectWrites, 1},
          {WriteOp::advance, 5},
          {WriteOp::expectWrites, 1}}},
        {"at once then typing before the event loop ran: written after the pause",
         {{WriteOp::edit},
          {WriteOp::atOnce},
          {WriteOp::edit},
          {WriteOp::typing},
          {WriteOp::advance, 0},
          {WriteOp::expectWrites, 0},
          {WriteOp::advance, 1.199},
          {WriteOp::expectWrites, 0},
          {WriteOp::advance, 0.001},
          {WriteOp::expectWrites, 1}}},
        {"saveNow writes at once and cancels the pending typing save",
         {{WriteOp::edit},
          {WriteOp::typing},
          {WriteOp::edit},
          {WriteOp::saveNow},
          {WriteOp::expectWrites, 1},
          {WriteOp::advance, 5},
          {WriteOp::expectWrites, 1}}},
        {"several at-once requests in one turn: one write",
         {{WriteOp::edit},
          {WriteOp::atOnce},
          {WriteOp::edit},
          {WriteOp::atOnce},
          {WriteOp::edit},
          {WriteOp::atOnce},
          {WriteOp::advance, 0},
          {WriteOp::expectWrites, 1}}},
        {"the snapshot is taken when the save runs, not when it was asked for",
         {{WriteOp::edit},
          {WriteOp::typing},
          {WriteOp::advance, 1.0},
          {WriteOp::edit},
          {WriteOp::advance, 0.2},
          {WriteOp::expectWrites, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Destroying a persistence writes out a save still pending. Doing it here, before
        // startAfresh clears the state, keeps such a write from running with an empty state.
        m_persistence.reset();
        startAfresh();
        QStringList edits;
        for (const Step &step : c.steps) {
            switch (step.op) {
            case WriteOp::edit:
                // Numbers the markers e0, e1 and so on, so the final comparison shows missing and
                // misplaced edits alike.
                edits.append(u"e%1"_s.arg(edits.size()));
                edit(edits.last());
                break;
            case WriteOp::typing:
                m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);
                break;
            case WriteOp::atOnce:
                m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
                break;
            case WriteOp::saveNow:
                m_persistence->saveNow();
                break;
            case WriteOp::advance:
                m_clock.advance(step.value);
                break;
            case WriteOp::expectWrites:
                // Writes end on the writer thread, so the count can be relied on only once the
                // queue is empty.
                m_persistence->waitForQueuedWrites();
                ASSERT_EQ(m_log->count(), qsizetype(step.value));
                break;
            }
        }
        // The newest write must contain every edit of the case, including those made after a save
        // was asked for.
        EXPECT_EQ(m_log->last().suppressedEmails, edits);
        EXPECT_EQ(readFile(m_paths.dataFile), m_state.encoded());
    }
}

TEST_F(StorePersistenceTest, WritesOnTheNamedWriterThread)
{
    m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
    m_clock.advance(0);
    // The first write was deferred and this one is synchronous; neither may run on the thread that
    // asked for it.
    m_persistence->saveNow();
    m_persistence->waitForQueuedWrites();
    EXPECT_EQ(m_log->threadNames,
              (QStringList{u"com.quarrytale.Kestrelay.persistence"_s, u"com.quarrytale.Kestrelay.persistence"_s}));
}

TEST_F(StorePersistenceTest, AFailedWritePublishesOneSaveIssueUntilAWriteSucceeds)
{
    QSignalSpy health(m_persistence.get(), &StorePersistence::healthChanged);
    // Each call settles the outcome of one coming write. The first two saves fail, and the third,
    // with nothing ordered, succeeds.
    m_log->failNext(diskFull);
    m_log->failNext(diskFull);

    m_persistence->saveNow();
    ASSERT_TRUE(m_persistence->issue());
    const CampaignPersistenceIssue first = *m_persistence->issue();
    EXPECT_EQ(first.kind, Kind::save);
    EXPECT_EQ(first.title, u"Ändringarna kunde inte sparas"_s);
    EXPECT_EQ(first.message,
              u"Kestrelay behåller ändringarna i minnet medan appen är öppen. Kontrollera "
              u"lagringsutrymmet eller öppna datamappen och försök igen.\n\n"_s
                  + diskFull.description());
    EXPECT_FALSE(first.automaticBackupAvailable);
    EXPECT_FALSE(m_persistence->isHealthy());

    m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
    m_clock.advance(0);
    m_persistence->waitForQueuedWrites();
    EXPECT_EQ(m_persistence->issue(), first) << "the issue shown stays, with its identifier";

    // Clears the issue and restores health before it returns, with no events delivered in between.
    m_persistence->saveNow();
    EXPECT_EQ(m_persistence->issue(), std::nullopt);
    EXPECT_TRUE(m_persistence->isHealthy());
    // Three writes give two signals: the second failure changes nothing, as health was already
    // lost.
    ASSERT_EQ(health.count(), 2);
    EXPECT_EQ(health.at(0).at(0).toBool(), false);
    EXPECT_EQ(health.at(1).at(0).toBool(), true);
}

TEST_F(StorePersistenceTest, AFailedWriteLogsItsKindButNeverItsDetail)
{
    // Has to exist before the failing save, or the message would not be captured.
    const test::LogCapture log;
    // The detail is a file path, which can carry a user's name. The log line may keep the kind of
    // the error but must show a placeholder in place of the path.
    m_log->failNext(PersistenceError{PersistenceError::Kind::fileNotWritten, u"/home/anna.lind/campaigns.json"_s});
    m_persistence->saveNow();
    EXPECT_EQ(log.messages(u"com.quarrytale.Kestrelay.Persistence"_s),
              QStringList{u"Campaign data could not be saved (fileNotWritten): <private>"_s});
}

TEST_F(StorePersistenceTest, TheSaveIssueOffersABackupOnlyWhenOneReads)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, QByteArray>> backups;
        bool available;
    };
    const Case cases[] = {
        {"no backups", {}, false},
        {"only an unreadable copy", {{u"campaigns-unreadable-2026-01-01T00-00-00Z.json"_s, "{"}}, false},
        {"a readable backup", {{u"campaigns-2026-01-01T00-00-00Z.json"_s, sampleState(u"b"_s).encoded()}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const StorePaths paths = StorePaths::inFolder(dir.path());
        // The only write is ordered to fail, so the recording writer has no inner writer to pass
        // it on to.
        StorePersistence persistence(paths, m_clock, std::make_unique<RecordingWriter>(m_log, nullptr),
                                     [] { return CampaignStoredState(); });
        // The folder and its files must be there before the failing save, because the issue
        // published then already says whether a backup can be offered. The first row thus tests a
        // folder that exists but is empty.
        QDir().mkpath(paths.backupsDirectory);
        for (const auto &[name, bytes] : c.backups)
            writeFile(QDir(paths.backupsDirectory).filePath(name), bytes);
        m_log->failNext(diskFull);
        persistence.saveNow();
        ASSERT_TRUE(persistence.issue());
        EXPECT_EQ(persistence.issue()->automaticBackupAvailable, c.available);
    }
}

TEST_F(StorePersistenceTest, OnlyASaveIssueIsClearedByASuccessfulWrite)
{
    struct Case
    {
        const char *name;
        Kind shown;
        bool writeFails;
        std::optional<Kind> after;
    };
    const Case cases[] = {
        {"success keeps a recovered issue", Kind::recovered, false, Kind::recovered},
        {"success keeps a load issue", Kind::load, false, Kind::load},
        {"failure replaces a recovered issue", Kind::recovered, true, Kind::save},
        {"failure replaces a load issue", Kind::load, true, Kind::save},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CampaignPersistenceIssue shown{QUuid::createUuid(), c.shown, u"t"_s, u"m"_s, false};
        // Replaces whatever issue the previous row left, so the rows can share one persistence.
        m_persistence->setIssue(shown);
        if (c.writeFails)
            m_log->failNext(diskFull);
        m_persistence->saveNow();
        ASSERT_TRUE(m_persistence->issue());
        EXPECT_EQ(m_persistence->issue()->kind, *c.after);
        if (!c.writeFails) {
            // Compared as a whole, identifier included: the issue must be the same one, not a new
            // one of the same kind.
            EXPECT_EQ(m_persistence->issue(), shown);
        }
    }
}

TEST_F(StorePersistenceTest, AnOlderWriteReportingLateNeverDecidesTheOutcome)
{
    struct Case
    {
        const char *name;
        bool olderFails;
        bool newerFails;
    };
    const Case cases[] = {
        {"older failed, newer succeeded: no issue at any moment", true, false},
        {"older succeeded, newer failed: the issue stays", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_persistence->dismissIssue();
        // Settles health by a successful write, so that the row before cannot influence this one.
        m_persistence->saveNow(); // a healthy start
        ASSERT_TRUE(m_persistence->isHealthy());
        QSignalSpy issues(m_persistence.get(), &StorePersistence::issueChanged);

        // Outcomes are used up in the order of the writes. A success has to be ordered too:
        // without it, the failure meant for the newer write would fall on the older one.
        c.olderFails ? m_log->failNext(diskFull) : m_log->succeedNext();
        c.newerFails ? m_log->failNext(diskFull) : m_log->succeedNext();
        m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
        m_clock.advance(0);       // the older write is queued and reports through the event loop
        m_persistence->saveNow(); // the newer one reports at once
        // The older write's result is delivered here, after the newer one has been taken into
        // account, and must change neither the issue nor health.
        deliverPostedEvents();

        EXPECT_EQ(m_persistence->issue().has_value(), c.newerFails);
        // Counting the signals catches an issue that was shown and withdrawn at once, which the
        // final state would hide.
        EXPECT_EQ(issues.count(), c.newerFails ? 1 : 0);
        EXPECT_EQ(m_persistence->isHealthy(), !c.newerFails);
    }
}

TEST_F(StorePersistenceTest, DismissingTheIssueDoesNotMakePersistenceHealthy)
{
    m_log->failNext(diskFull);
    m_persistence->saveNow();
    // Closing removes only what is shown; health follows the result of the newest write.
    m_persistence->dismissIssue();
    EXPECT_EQ(m_persistence->issue(), std::nullopt);
    EXPECT_FALSE(m_persistence->isHealthy()) << "the newest write still failed";

    m_persistence->saveNow();
    EXPECT_TRUE(m_persistence->isHealthy());
}

// An awaited save lets the user close the alert while a write is still under way.
TEST_F(StorePersistenceTest, ClosingASaveIssueCoversTheWritesAlreadyHandedOverButNoLaterOne)
{
    struct Case
    {
        const char *name;
        Kind closed;
        bool inFlightFailureShown;
    };
    const Case cases[] = {
        {"a closed save issue does not come back for a write handed over before", Kind::save, false},
        {"closing a recovered issue covers no save failure", Kind::recovered, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        // Keeps the write unfinished, so that the issue is closed after the write was handed over
        // and before its failure is known.
        m_log->holdWrites();
        m_persistence->setIssue(CampaignPersistenceIssue{QUuid::createUuid(), c.closed, u"t"_s, u"m"_s, false});
        m_log->failNext(diskFull);
        edit(u"under way"_s);
        m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
        // Runs the deferred save, which hands the write over. Without this step the closing below
        // would come before the handover.
        m_clock.advance(0);

        m_persistence->dismissIssue();
        m_log->releaseWrites();
        m_persistence->waitForQueuedWrites();
        EXPECT_EQ(m_persistence->issue().has_value(), c.inFlightFailureShown);
        EXPECT_FALSE(m_persistence->isHealthy()) << "the failure still counts";

        // In the second row this closes the save issue that has just appeared, so the issue
        // checked below can only come from the later write.
        m_persistence->dismissIssue();
        m_log->failNext(diskFull);
        edit(u"later"_s);
        // saveNow waits for its write on this thread, so no write may be held when it is called.
        m_log->releaseWrites();
        m_persistence->saveNow();
        ASSERT_TRUE(m_persistence->issue()) << "a write handed over after closing fails anew";
        EXPECT_EQ(m_persistence->issue()->kind, Kind::save);
    }
}

TEST_F(StorePersistenceTest, AnAwaitedSaveLeavesTheGuiThreadFreeUntilItsWriteHasEnded)
{
    auto gate = std::make_shared<QSemaphore>();
    auto writer = std::make_unique<StoreFileWriter>(m_paths, m_clock);
    m_persistence = std::make_unique<StorePersistence>(
        m_paths, m_clock,
        std::make_unique<GateWriter>(gate, std::make_unique<RecordingWriter>(m_log, std::move(writer))),
        [this] { return m_state; });

    edit(u"först"_s);
    m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);
    // The snapshot is taken during this call, so the edit made further down is not part of the
    // write.
    QCoro::Task<std::optional<PersistenceError>> save = m_persistence->saveNowAsync();
    // The call returned while the writer still holds the write: nothing blocked this thread.
    EXPECT_FALSE(save.isReady());
    EXPECT_FALSE(m_persistence->hasPendingSave()) << "the awaited save covers the pending one";
    edit(u"sedan"_s);
    // More permits than the one write needs: a surplus write would then run at once and show in
    // the count, not wait at the gate.
    gate->release(10);

    EXPECT_EQ(QCoro::waitFor(save), std::nullopt);
    EXPECT_TRUE(m_persistence->isHealthy());
    // One write in all: the typing save was absorbed by the awaited one and not written a second
    // time.
    ASSERT_EQ(m_log->count(), 1);
    EXPECT_EQ(m_log->last().suppressedEmails, QStringList{u"först"_s}) << "the state as it was when asked";
}

TEST_F(StorePersistenceTest, AnAwaitedSaveGivesItsFailureAndSettlesHealth)
{
    m_log->failNext(diskFull);
    EXPECT_EQ(QCoro::waitFor(m_persistence->saveNowAsync()), diskFull);
    // Taken into account before the caller resumes: it may decide on health at once.
    EXPECT_FALSE(m_persistence->isHealthy());
    ASSERT_TRUE(m_persistence->issue());
    EXPECT_EQ(m_persistence->issue()->kind, Kind::save);

    EXPECT_EQ(QCoro::waitFor(m_persistence->saveNowAsync()), std::nullopt);
    EXPECT_TRUE(m_persistence->isHealthy());

    // While saves are blocked the task is finished from the start and gives no error, although
    // nothing is written. An empty result therefore does not prove that a write took place.
    m_persistence->setSavesBlockedByLoadFailure(true);
    QCoro::Task<std::optional<PersistenceError>> blocked = m_persistence->saveNowAsync();
    EXPECT_TRUE(blocked.isReady()) << "nothing to wait for";
    EXPECT_EQ(QCoro::waitFor(blocked), std::nullopt);
    // The failed write and the successful one are both logged; the blocked save never reached the
    // writer.
    EXPECT_EQ(m_log->count(), 2);
}

// A send run awaits its save; when the services go meanwhile, the run's objects go with them and
// the run must never go on, though the write's wake-up is still queued. It unwinds instead, so
// that its coroutine frames are freed.
TEST_F(StorePersistenceTest, AnAwaitedSaveNeverResumesItsCallerOnceThePersistenceIsGone)
{
    bool resumed = false;
    bool unwound = false;
    // The lambda is kept in a named variable because the coroutine reads its captures through it.
    // A temporary would be gone by the time the coroutine goes on after its co_await.
    const auto caller = [this, &resumed, &unwound]() -> QCoro::Task<> {
        try {
            co_await m_persistence->saveNowAsync();
            resumed = true;
        } catch (const StorePersistenceGone &) {
            unwound = true;
        }
    };
    // A QCoro task starts running when it is called, so the save has been handed over and the
    // caller is waiting when this line is done.
    QCoro::Task<> call = caller();
    // The waiting caller is ended by an exception during this call: both checks below hold before
    // any event is delivered.
    m_persistence.reset();
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(call.isReady());
    // Gives a wake-up that is still queued its chance to run, so that the check for a resumed
    // caller means something.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(m_log->count(), 1) << "the write itself was finished";
}

TEST_F(StorePersistenceTest, NothingIsWrittenWhileSavesAreBlocked)
{
    QSignalSpy health(m_persistence.get(), &StorePersistence::healthChanged);
    m_persistence->setSavesBlockedByLoadFailure(true);
    EXPECT_FALSE(m_persistence->isHealthy());
    // The block alone takes health away and signals it, before any save has been tried.
    ASSERT_EQ(health.count(), 1);

    edit(u"kept in memory"_s);
    // Asks in every way in turn: at once, after the pause (2 s is more than its 1.2 s),
    // synchronously, and as when quitting. Each has to respect the block.
    m_persistence->scheduleSave(StorePersistence::SaveTiming::immediate);
    m_clock.advance(0);
    m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);
    m_clock.advance(2);
    m_persistence->saveNow();
    m_persistence->finishPendingWrites();

    EXPECT_EQ(m_log->count(), 0);
    // The skipped saves publish no issue of their own.
    EXPECT_EQ(m_persistence->issue(), std::nullopt);
    EXPECT_FALSE(QFile::exists(m_paths.dataFile));
}

TEST_F(StorePersistenceTest, APendingSaveIsWrittenBeforeTheAppStopsOrLeavesTheForeground)
{
    struct Case
    {
        const char *name;
        // Takes the owning pointer by reference so that a case can destroy the persistence itself.
        std::function<void(std::unique_ptr<StorePersistence> &)> trigger;
    };
    // The application signals are invoked by name on the running application object, so the test
    // process neither quits nor really goes to the background.
    const Case cases[] = {
        {"the application quits",
         [](auto &) { ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit")); }},
        {"the application stops being active",
         [](auto &persistence) {
             // The signal belongs to QGuiApplication; under a plain QCoreApplication the call
             // finds no such method and the assertion fails.
             ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "applicationStateChanged",
                                                   Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive)));
             // Handed to the writer, not waited for.
             persistence->waitForQueuedWrites();
         }},
        {"the store is destroyed", [](auto &persistence) { persistence.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        edit(u"typed"_s);
        m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);

        c.trigger(m_persistence);

        // No time has passed: only the flush can have written it.
        ASSERT_EQ(m_log->count(), 1);
        EXPECT_EQ(m_log->last().suppressedEmails, QStringList{u"typed"_s});
        // The last case has destroyed the persistence, so there is nothing left to ask.
        if (m_persistence) {
            EXPECT_FALSE(m_persistence->hasPendingSave());
        }
    }
}

TEST_F(StorePersistenceTest, OnceQuittingHasBegunASaveWritesOnlyWhatIsNew)
{
    struct Way
    {
        const char *name;
        std::function<void(StorePersistence &)> save;
    };
    const Way ways[] = {
        {"synchronous", [](StorePersistence &p) { p.saveNow(); }},
        {"awaited", [](StorePersistence &p) { (void)QCoro::waitFor(p.saveNowAsync()); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        startAfresh();

        edit(u"först"_s);
        way.save(*m_persistence);
        way.save(*m_persistence);
        EXPECT_EQ(m_log->count(), 2) << "before quitting, every save writes";

        // Nothing is pending here; the call is made because it marks the start of quitting. From
        // then on a save writes only if the state differs from what was last written.
        m_persistence->finishPendingWrites();
        way.save(*m_persistence);
        EXPECT_EQ(m_log->count(), 2) << "nothing new to write";

        edit(u"sedan"_s);
        way.save(*m_persistence);
        EXPECT_EQ(m_log->count(), 3) << "a change is written";

        // The first save after this fails as write 4 and the second writes the same state again as
        // write 5. Were a failed state taken as written, the second save would be skipped and the
        // edit lost.
        m_log->failNext(diskFull);
        edit(u"sist"_s);
        way.save(*m_persistence);
        way.save(*m_persistence);
        EXPECT_EQ(m_log->count(), 5) << "a failed write is tried again";
        EXPECT_TRUE(m_persistence->isHealthy());
        EXPECT_EQ(m_log->last().suppressedEmails, (QStringList{u"först"_s, u"sedan"_s, u"sist"_s}));
    }
}

// The order the application quits in: the quit command writes what is pending, then the window
// hides, its scene goes to the background and its view goes (each an awaited save, which the
// event loop may never finish), the application emits aboutToQuit and the services go.
TEST_F(StorePersistenceTest, QuittingWithAPendingSaveWritesItOnce)
{
    edit(u"typed"_s);
    m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);

    // Writes the pending edit and marks the start of quitting, so every later request finds the
    // state already written.
    m_persistence->finishPendingWrites();
    int ended = 0;
    // Captures nothing and takes what it needs as parameters, which a coroutine keeps in its
    // frame.
    const auto closing = [](StorePersistence &persistence, int &ended) -> QCoro::Task<> {
        try {
            co_await persistence.saveNowAsync();
        } catch (const StorePersistenceGone &) {}
        // Reached both when the save ends normally and when the persistence goes first, so it
        // counts every caller that is no longer waiting.
        ++ended;
    };
    QCoro::Task<> hidden = closing(*m_persistence, ended);
    QCoro::Task<> background = closing(*m_persistence, ended);
    m_persistence->saveNow();
    QCoro::Task<> viewGone = closing(*m_persistence, ended);
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    // The event loop has not run since the awaited saves were started; callers still waiting at
    // this point have to be ended by the destruction.
    m_persistence.reset();

    EXPECT_EQ(ended, 3) << "no caller is left waiting";
    // Three awaited saves, a synchronous one, aboutToQuit and the destruction all follow the first
    // write, and none of them may write the same state again.
    ASSERT_EQ(m_log->count(), 1);
    EXPECT_EQ(m_log->last().suppressedEmails, QStringList{u"typed"_s});
}

TEST_F(StorePersistenceTest, LeavingTheForegroundHandsThePendingSaveOverWithoutWaitingForIt)
{
    auto gate = std::make_shared<QSemaphore>();
    m_persistence = std::make_unique<StorePersistence>(
        m_paths, m_clock,
        std::make_unique<GateWriter>(
            gate, std::make_unique<RecordingWriter>(m_log, std::make_unique<StoreFileWriter>(m_paths, m_clock))),
        [this] { return m_state; });
    edit(u"typed"_s);
    m_persistence->scheduleSave(StorePersistence::SaveTiming::afterTypingPause);

    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "applicationStateChanged",
                                          Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive)));
    // Returned while the writer still holds the write.
    EXPECT_FALSE(m_persistence->hasPendingSave());
    // The gate stands in front of the recording writer, so a write that is held is not in the log
    // yet.
    EXPECT_EQ(m_log->count(), 0);

    // One permit for the one write. It has to be released before the wait below, which would
    // otherwise last until the gate's ten-second limit.
    gate->release();
    m_persistence->waitForQueuedWrites();
    ASSERT_EQ(m_log->count(), 1);
    EXPECT_EQ(m_log->last().suppressedEmails, QStringList{u"typed"_s});
}
