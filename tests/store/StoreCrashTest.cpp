#include "CrashTestStates.h"
#include "foundation/Json.h"
#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "foundation/UuidText.h"
#include "platform/Clock.h"
#include "store/BackupFolder.h"
#include "store/CampaignStore.h"
#include "store/OutcomeJournal.h"
#include "support/RecordBuilders.h"
#include "support/RecordingWriter.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int defaultKills = 200;
constexpr qint64 numbersPerRun = 1'000'000;

// Reads the child's output to the end: the numbers of the states it handed to its store.
QSet<qint64> handedOver(QProcess &child, QByteArray &pending)
{
    QSet<qint64> numbers;
    pending += child.readAllStandardOutput();
    const qsizetype lastNewline = pending.lastIndexOf('\n');
    if (lastNewline < 0)
        return numbers;
    for (const QByteArray &line : pending.left(lastNewline).split('\n'))
        numbers.insert(line.toLongLong());
    pending.remove(0, lastNewline + 1);
    return numbers;
}

// The state in the file, which must be whole and one of `allowed`.
std::optional<qint64> checkFile(const QString &path, const QSet<qint64> &allowed)
{
    const QByteArray bytes = readFile(path);
    CampaignStoredState state;
    try {
        state = CampaignStoredState::decoded(bytes);
    } catch (const json::DecodeError &error) {
        ADD_FAILURE() << "torn or empty file (" << bytes.size() << " bytes): " << error.what();
        return std::nullopt;
    }
    const auto number = crashTestStateNumber(state);
    if (!number || !allowed.contains(*number)) {
        ADD_FAILURE() << "the file holds a state this process never handed over";
        return std::nullopt;
    }
    EXPECT_EQ(state, crashTestState(*number)) << "state " << *number << " differs from what was saved";
    return number;
}

// A whole number from `min` to `max` from the environment, `fallback` when the variable is unset.
// A value that is no such number fails the test instead of quietly running another case.
quint64 numberFromEnvironment(const char *name, quint64 fallback, quint64 min, quint64 max)
{
    if (!qEnvironmentVariableIsSet(name))
        return fallback;
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).trimmed().toULongLong(&ok);
    if (!ok || value < min || value > max) {
        ADD_FAILURE() << name << " must be a whole number from " << min << " to " << max;
        return fallback;
    }
    return value;
}

// How many children a test kills and the seed that picks when: from KESTRELAY_CRASH_KILLS and
// KESTRELAY_CRASH_SEED when set, which replay a failed run; a fresh seed otherwise.
struct CrashReplay
{
    unsigned seed;
    int kills;
};

CrashReplay crashReplay(int defaultKills, int maximumKills)
{
    return {unsigned(numberFromEnvironment("KESTRELAY_CRASH_SEED", std::random_device()(), 0,
                                           std::numeric_limits<unsigned>::max())),
            int(numberFromEnvironment("KESTRELAY_CRASH_KILLS", defaultKills, 1, maximumKills))};
}

// Starts a child with `arguments`, kills it (SIGKILL) once it has announced `target` numbers, and
// returns every number it announced, those it got out before it died included. Waiting for output
// is waiting on the child, not on a clock: the kill lands wherever the child happens to be then.
QSet<qint64> numbersOfKilledChild(const QStringList &arguments, int target)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(STORE_CRASH_CHILD), arguments);
    QSet<qint64> numbers;
    if (!child.waitForStarted(10'000)) {
        ADD_FAILURE() << "the child did not start";
        return numbers;
    }
    QByteArray pending;
    while (numbers.size() < target) {
        if (!child.waitForReadyRead(30'000)) {
            ADD_FAILURE() << "the child stopped writing";
            break;
        }
        numbers.unite(handedOver(child, pending));
    }
    child.kill();
    EXPECT_TRUE(child.waitForFinished(10'000));
    numbers.unite(handedOver(child, pending));
    return numbers;
}

} // namespace

// A writer killed at any moment leaves a whole file holding one of the states it was given.
TEST(StoreCrashTest, AKilledWriterLeavesAWholeFileWithACommittedState)
{
    // KESTRELAY_CRASH_SEED and KESTRELAY_CRASH_KILLS replay a failed run: the seed picks how many
    // states each child hands over before it is killed. Where inside a write the kill lands is
    // still up to the scheduler, so a replay repeats the run's course, not every instant of it.
    const auto [seed, kills] = crashReplay(defaultKills, 100'000);
    if (::testing::Test::HasFailure())
        return;
    SCOPED_TRACE(::testing::Message() << "replay with KESTRELAY_CRASH_SEED=" << seed
                                      << " KESTRELAY_CRASH_KILLS=" << kills);

    QTemporaryDir dir;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> linesBeforeKill(1, 8);

    const QString dataFile = QDir(dir.path()).filePath(u"campaigns.json"_s);
    std::optional<qint64> inFile;
    for (int run = 0; run < kills && !::testing::Test::HasFailure(); ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        QSet<qint64> allowed =
            numbersOfKilledChild({dir.path(), QString::number(run * numbersPerRun)}, linesBeforeKill(random));
        ASSERT_FALSE(::testing::Test::HasFailure());

        if (inFile)
            allowed.insert(*inFile); // the child may have died before its first write ended
        ASSERT_TRUE(QFile::exists(dataFile) || !inFile);
        if (QFile::exists(dataFile))
            inFile = checkFile(dataFile, allowed);
    }
    ASSERT_TRUE(inFile) << "no state was ever written";

    // The backups were written the same way: each one reads.
    for (const QString &backup : BackupFolder::jsonFilesNewestFirst(QDir(dir.path()).filePath(u"Backups"_s))) {
        SCOPED_TRACE(backup.toStdString());
        EXPECT_NO_THROW(CampaignStoredState::decoded(readFile(backup)));
    }
}

// A run killed at any moment loses no outcome it was told was written: a start after it finds
// every recipient whose preparation was acknowledged prepared or sent, with its message, and no
// log entry twice, whether the kill landed in an append to the journal, in a write of the whole
// state or between that write and the end of the journal.
TEST(StoreCrashTest, AKilledRunKeepsEveryOutcomeItWasToldWasWritten)
{
    const auto [seed, kills] = crashReplay(30, 45);
    if (::testing::Test::HasFailure())
        return;
    SCOPED_TRACE(::testing::Message() << "replay with KESTRELAY_CRASH_SEED=" << seed
                                      << " KESTRELAY_CRASH_KILLS=" << kills);

    QTemporaryDir dir;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> handoffsBeforeKill(1, 8);
    QSet<qint64> acknowledged;
    for (int run = 0; run < kills && !::testing::Test::HasFailure(); ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        acknowledged.unite(numbersOfKilledChild({dir.path(), u"0"_s, u"outcomes"_s}, handoffsBeforeKill(random)));
        ASSERT_FALSE(::testing::Test::HasFailure());

        // What the next start finds; going, the store writes it whole, and the next child goes on.
        VirtualClock clock;
        CampaignStore store(dir.path(), SettingsStore::inMemory(), clock, LocalizationBundle::main());
        store.load();
        ASSERT_FALSE(store.persistenceIssue()) << store.persistenceIssue()->message.toStdString();
        ASSERT_EQ(store.campaigns().size(), 1);
        const Campaign &campaign = store.campaigns().constFirst();
        for (const qint64 number : std::as_const(acknowledged)) {
            SCOPED_TRACE(::testing::Message() << "recipient " << number);
            const Recipient &recipient = campaign.recipients.at(number);
            EXPECT_TRUE(recipient.status == RecipientStatus::preparing
                        || recipient.status == RecipientStatus::sentViaMail);
            ASSERT_TRUE(campaign.deliveryMessages);
            EXPECT_EQ(campaign.deliveryMessages->value(uuidText(recipient.id)).subject,
                      u"Hej mottagare %1"_s.arg(number));
        }
        QSet<QUuid> logged;
        for (const DeliveryLogEntry &entry : campaign.deliveryLog.value_or(QList<DeliveryLogEntry>())) {
            EXPECT_FALSE(logged.contains(*entry.recipientID)) << "logged twice";
            logged.insert(*entry.recipientID);
        }
        EXPECT_FALSE(QFile::exists(OutcomeJournal::pathBeside(store.paths().dataFile)))
            << "the journal outlived its folding at load";
    }
}
