/*
 * Checks what the store takes in from its data file at start, what it then writes, and how it
 * protects a file it cannot read. Tests prepare campaigns.json or leave it out, load a store in
 * one call or in steps with startLoading and untilLoaded, and compare memory, disk and the write
 * log. A load that succeeds may add first content and bring old data up to date, and only some of
 * these changes are written at once. A load that fails leaves an issue and blocks saves.
 */
#include "store/CampaignStore.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "platform/Clock.h"
#include "richtext/RichTextConversion.h"
#include "store/BackupFolder.h"
#include "store/DefaultSenderSetting.h"
#include "store/StoreMigrations.h"
#include "support/LogCapture.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = CampaignPersistenceIssue::Kind;

// The opening of a load issue's message. The reason follows after the blank line, so the tests add
// it to this text before they compare.
const QString loadAdvice = u"Kestrelay har lämnat originalfilen orörd. Återställ en automatisk backup eller öppna "
                           "Data & integritet för fler alternativ.\n\n"_s;

class CampaignStoreLoadTest : public StoreFixture
{
protected:
    QString dataFile() const { return m_dir.filePath(u"campaigns.json"_s); }
    QString backups() const { return m_dir.filePath(u"Backups"_s); }
    void writeData(const QByteArray &bytes) { writeFile(dataFile(), bytes); }
    QStringList backupNames() const { return QDir(backups()).entryList(QDir::Files, QDir::Name); }
};

// Builds a campaign that loading has no reason to change: the step is one that loading keeps, and
// the language and the custom field names are filled in. Were the language missing, for example,
// loading would fill it in, and tests that expect equal campaigns or no write would fail.
Campaign storedCampaign(const QString &title)
{
    Campaign c;
    c.title = title;
    c.createdAt = c.updatedAt = Timestamp(786000000.5);
    c.step = CampaignStep::review;
    c.languageCode = u"sv"_s;
    c.customFieldNames = QStringList();
    // As loading leaves it, so that a loaded campaign equals the one stored.
    c.recipientSenderAssignments = SenderAssignments();
    c.bodyRTF = rtfDataFromPlainText(u"Hej {{Name}}!"_s, MailTextStyle());
    return c;
}

QByteArray campaignJson(const Campaign &campaign)
{
    return QJsonDocument(campaign.toJson()).toJson(QJsonDocument::Compact);
}

CampaignStoredState storedState(QList<Campaign> campaigns, bool starterInstalled)
{
    CampaignStoredState state;
    state.campaigns = std::move(campaigns);
    // An empty list, not an absent one. When the entries are absent, loading builds them from
    // suppressedEmails.
    state.suppressionEntries.emplace();
    state.starterCampaignInstalled = starterInstalled;
    return state;
}

} // namespace

TEST_F(CampaignStoreLoadTest, WhileLoadingTheStoreIsEmptyAndNothingIsWritten)
{
    writeData(storedState({storedCampaign(u"Vårbrev"_s)}, true).encoded());
    const QByteArray onDisk = readFile(dataFile());
    auto store = makeStore();
    // Connected before loading starts, so the signal cannot be missed.
    QSignalSpy finished(store.get(), &CampaignStore::loadingFinished);

    store->startLoading();
    EXPECT_TRUE(store->isLoading());
    EXPECT_TRUE(store->campaigns().isEmpty());
    // An empty store written now would replace the user's data.
    store->saveNow();
    // Both ways of saving are tried, and the clock moves on so that a save left waiting on it
    // would come due. waitForQueuedWrites then lets a write that got through reach the log before
    // the count is read.
    store->scheduleSave(CampaignStore::SaveTiming::immediate);
    m_clock.advance(5);
    store->waitForQueuedWrites();
    EXPECT_EQ(m_log->count(), 0);

    // Runs the event loop until the load has ended; the store takes the outcome there, not inside
    // startLoading.
    QCoro::waitFor(store->untilLoaded());
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(store->campaigns().size(), 1);
    EXPECT_EQ(store->campaigns().first().title, u"Vårbrev"_s);
    store->waitForQueuedWrites();
    EXPECT_EQ(m_log->count(), 0) << "nothing new to write after loading";
    EXPECT_EQ(readFile(dataFile()), onDisk);
}

TEST_F(CampaignStoreLoadTest, LoadingAgainReadsTheDataFolderAgainAndIsAwaitedAnew)
{
    writeData(storedState({storedCampaign(u"Vårbrev"_s)}, true).encoded());
    auto store = loadStore();
    ASSERT_EQ(store->campaigns().size(), 1);

    writeData(storedState({storedCampaign(u"Höstbrev"_s), storedCampaign(u"Julbrev"_s)}, true).encoded());
    store->startLoading();
    ASSERT_TRUE(store->isLoading());
    // What was loaded before stays until the new outcome is taken.
    EXPECT_EQ(store->campaigns().size(), 1);
    // The wait has to belong to the second load. One that was still satisfied by the first would
    // return at once, and the campaigns would be the old ones.
    QCoro::waitFor(store->untilLoaded());
    EXPECT_FALSE(store->isLoading());
    ASSERT_EQ(store->campaigns().size(), 2);
    EXPECT_EQ(store->campaigns().first().title, u"Höstbrev"_s);

    // A file damaged since is found as at a new start.
    writeData("{\"campaigns\": [");
    // load() has its outcome in place when it returns, so the issue can be checked without a wait.
    store->load();
    ASSERT_TRUE(store->persistenceIssue().has_value());
    EXPECT_EQ(store->persistenceIssue()->kind, Kind::load);
    EXPECT_EQ(readFile(dataFile()), QByteArray("{\"campaigns\": ["));
}

TEST_F(CampaignStoreLoadTest, AFreshStartInstallsTheStarterExampleOnceAndSelectsIt)
{
    auto store = loadStore();
    ASSERT_EQ(store->campaigns().size(), 1);
    // A copy, because the store it comes from is destroyed before the second start.
    const Campaign starter = store->campaigns().first();
    EXPECT_TRUE(starter.isStarterExample.value_or(false));
    EXPECT_EQ(starter.languageCode, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()));
    EXPECT_EQ(store->selectedCampaignID(), starter.id);
    EXPECT_TRUE(store->starterCampaignInstalled());
    EXPECT_FALSE(store->persistenceIssue().has_value());
    EXPECT_TRUE(QDir(m_dir.filePath(u"Attachments"_s)).exists());
    ASSERT_EQ(m_log->count(), 1);
    const CampaignStoredState onDisk = CampaignStoredState::decoded(readFile(dataFile()));
    EXPECT_TRUE(onDisk.starterCampaignInstalled);
    EXPECT_EQ(onDisk.campaigns, QList<Campaign>{starter});

    // The next start finds it in place: no second example, nothing written.
    store.reset();
    // The write log starts from zero for the new store, so the count below covers this start
    // alone.
    auto again = loadStore();
    ASSERT_EQ(again->campaigns().size(), 1);
    EXPECT_EQ(again->campaigns().first().id, starter.id);
    EXPECT_EQ(again->selectedCampaignID(), starter.id);
    EXPECT_EQ(m_log->count(), 0);
}

TEST_F(CampaignStoreLoadTest, TemporaryFilesOfWritesKilledBeforeTheirRenameAreRemovedAtStart)
{
    const Campaign campaign = storedCampaign(u"Vår"_s);
    writeData(storedState({campaign}, true).encoded());
    const QString outside = m_dir.filePath(u"outside.json"_s);
    writeFile(outside, "kept");
    // The names to remove are the data file's name, a dot and exactly six letters or digits. In
    // the names that stay, tmp is too short, AbC1234 has seven characters, AbC12- ends in a
    // hyphen, and the last two start with another file name.
    const QStringList stale = {u"campaigns.json.AbC123"_s, u"campaigns.json.zz9999"_s};
    // Only the data file's own temporary names: anything else beside it stays.
    const QStringList kept = {u"campaigns.json.tmp"_s, u"campaigns.json.AbC1234"_s, u"campaigns.json.AbC12-"_s,
                              u"backup.json.AbC123"_s, u"xcampaigns.json.AbC123"_s};
    for (const QString &name : stale + kept)
        writeFile(m_dir.filePath(name), "{\"campaigns\": [");
    // Both names fit the pattern, but one is a folder and the other a link, and only plain files
    // may go.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"campaigns.json.Dir123"_s));
    ASSERT_TRUE(QFile::link(outside, m_dir.filePath(u"campaigns.json.Lnk123"_s)));

    auto store = loadStore();

    EXPECT_EQ(store->campaigns(), QList<Campaign>{campaign});
    for (const QString &name : stale)
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(name))) << name.toStdString();
    // exists() follows a link to its target, so isSymLink() is asked as well; a link whose target
    // was gone would still count as kept.
    for (const QString &name : kept + QStringList{u"campaigns.json.Dir123"_s, u"campaigns.json.Lnk123"_s})
        EXPECT_TRUE(QFileInfo(m_dir.filePath(name)).exists() || QFileInfo(m_dir.filePath(name)).isSymLink())
            << name.toStdString();
    EXPECT_EQ(readFile(outside), "kept");
    EXPECT_EQ(readFile(dataFile()), storedState({campaign}, true).encoded());
}

TEST_F(CampaignStoreLoadTest, FirstContentDependsOnTheStoredFlagAndCampaigns)
{
    const Campaign a = storedCampaign(u"Vår"_s);
    const Campaign b = storedCampaign(u"Höst"_s);
    struct Case
    {
        const char *name;
        CampaignStoredState stored;
        std::optional<QUuid> storedSelection;
        QStringList expectedTitles; // "*" stands for the starter example
        int expectedSelection;      // index into the campaigns after loading
        bool written;
    };
    // The flag decides first. Without it the example is put in front and selected, even over a
    // valid stored selection: b is stored, index 0 is expected. With the flag and no campaign, a
    // numbered campaign is made, 0 + 1 = 1. A selection that had to be corrected does not cause a
    // write by itself.
    const Case cases[] = {
        {"written before the flag existed: the example goes in front",
         storedState({a, b}, false),
         b.id,
         {u"*"_s, u"Vår"_s, u"Höst"_s},
         0,
         true},
        {"flag set and no campaign: a first new one",
         storedState({}, true),
         std::nullopt,
         {u"Nytt utskick 1"_s},
         0,
         true},
        {"selection of a deleted campaign: the first, and no write",
         storedState({a, b}, true),
         QUuid::createUuid(),
         {u"Vår"_s, u"Höst"_s},
         0,
         false},
        {"nothing selected: the first, and no write",
         storedState({a, b}, true),
         std::nullopt,
         {u"Vår"_s, u"Höst"_s},
         0,
         false},
        {"a valid selection stays", storedState({a, b}, true), b.id, {u"Vår"_s, u"Höst"_s}, 1, false},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.stored.selectedCampaignID = c.storedSelection;
        writeData(c.stored.encoded());
        auto store = loadStore();

        QStringList titles;
        for (const Campaign &campaign : store->campaigns())
            titles.append(campaign.isStarterExample.value_or(false) ? u"*"_s : campaign.title);
        EXPECT_EQ(titles, c.expectedTitles);
        ASSERT_EQ(titles.size(), c.expectedTitles.size());
        EXPECT_EQ(store->selectedCampaignID(), store->campaigns().at(c.expectedSelection).id);
        EXPECT_TRUE(store->starterCampaignInstalled());
        EXPECT_EQ(m_log->count(), c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())), store->makeStoredState());
        }
    }
}

TEST_F(CampaignStoreLoadTest, CampaignsTheStoreMakesGetTheDefaultSenderOnlyWhenItIsValid)
{
    struct Case
    {
        const char *name;
        std::optional<QString> setting;
        std::optional<QString> expected; // none: as the campaign was made
    };
    // A sender needs an at sign and a dot in the domain: jag@firma fails the second rule. A valid
    // address is used in its trimmed form.
    const Case cases[] = {
        {"spaces and a line break around it are trimmed", u"  jag@firma.se \n"_s, u"jag@firma.se"_s},
        {"no at sign", u"jag.firma.se"_s, std::nullopt},
        {"no dot in the domain", u"jag@firma"_s, std::nullopt},
        {"empty", u""_s, std::nullopt},
        {"not set", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // New settings for each case, or an address from an earlier case would still be set in the
        // last one.
        m_defaults = SettingsStore::inMemory();
        if (c.setting)
            m_defaults->setValue(QString::fromUtf16(DefaultSenderSetting::key), *c.setting);
        // Without a data file the load is a fresh start and makes the example; a file left by the
        // previous case would bring back its example with the old sender.
        QFile::remove(dataFile());
        auto store = loadStore();
        const Campaign starter = store->campaigns().first();
        store->createCampaign();
        const Campaign created = store->campaigns().first();

        const Campaign madeStarter =
            Campaign::makeStarterExample(u"sv"_s, MailTextStyle(), m_clock.now(), LocalizationBundle::main());
        EXPECT_EQ(starter.senderAddress, c.expected.value_or(madeStarter.senderAddress));
        EXPECT_EQ(created.senderAddress, c.expected.value_or(QString()));
        // A valid default fills both the address and a plan with this one sender. Without it the
        // plan stays absent, not empty.
        for (const Campaign &campaign : {starter, created}) {
            if (c.expected)
                EXPECT_EQ(campaign.senderPlan, QList<CampaignSender>{{*c.expected}});
            else
                EXPECT_FALSE(campaign.senderPlan.has_value());
        }
    }
}

TEST_F(CampaignStoreLoadTest, AnUnreadableFileIsKeptAsideUntouchedAndBlocksEverySave)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reasonStart;
    };
    // The reason can name the place of the fault. campaigns[1] counts from zero: it is the second
    // campaign, the one that has only a title.
    const Case cases[] = {
        {"zero bytes", QByteArray(), "Datafilen har ett innehåll som inte kan läsas: "},
        {"not JSON", "{\"campaigns\":[", "Datafilen har ett innehåll som inte kan läsas: "},
        {"no suppressed addresses", R"({"campaigns":[]})",
         "Datafilen har ett innehåll som inte kan läsas: suppressedEmails"},
        // One damaged campaign makes the whole file unreadable: taking in the rest would lose it
        // at the next save.
        {"one damaged campaign among good ones",
         "{\"campaigns\":[" + campaignJson(storedCampaign(u"Vår"_s)) + ",{\"title\":\"x\"}],\"suppressedEmails\":[]}",
         "Datafilen har ett innehåll som inte kan läsas: campaigns[1]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(backups()).removeRecursively();
        writeData(c.bytes);
        auto store = loadStore();

        EXPECT_EQ(readFile(dataFile()), c.bytes);
        // The time in the name comes from the fixture's clock, with hyphens in place of the colons
        // in 19:06:40.
        const QString copyName = u"campaigns-unreadable-2025-12-09T19-06-40Z.json"_s;
        EXPECT_EQ(backupNames(), QStringList{copyName});
        EXPECT_EQ(readFile(QDir(backups()).filePath(copyName)), c.bytes);

        EXPECT_TRUE(store->campaigns().isEmpty());
        EXPECT_FALSE(store->selectedCampaignID().has_value());
        // Set although nothing was read, and the list stays empty: no example is put in place of
        // the data that could not be read.
        EXPECT_TRUE(store->starterCampaignInstalled());
        EXPECT_TRUE(store->savesBlockedByLoadFailure());
        EXPECT_FALSE(store->isPersistenceHealthy());
        ASSERT_TRUE(store->persistenceIssue().has_value());
        const CampaignPersistenceIssue issue = *store->persistenceIssue();
        EXPECT_EQ(issue.kind, Kind::load);
        EXPECT_EQ(issue.title, u"Lokala data kunde inte läsas"_s);
        EXPECT_TRUE(issue.message.startsWith(loadAdvice + QString::fromUtf8(c.reasonStart)))
            << issue.message.toStdString();
        EXPECT_FALSE(issue.automaticBackupAvailable) << "the fresh copy does not decode either";

        // Edits stay in memory; neither kind of save writes, and dismissing changes nothing.
        store->createCampaign();
        // Lets the save that createCampaign asked for come due; it has to stop at the block as
        // well as the direct saveNow() below.
        m_clock.advance(0);
        store->dismissPersistenceIssue();
        store->saveNow();
        store->waitForQueuedWrites();
        EXPECT_EQ(store->campaigns().size(), 1);
        EXPECT_EQ(m_log->count(), 0);
        EXPECT_EQ(readFile(dataFile()), c.bytes);
    }
}

// A fault inside the load (here: thrown on the writer thread once the file is read) ends as a file
// that cannot be read, taken through the event loop as the application takes it: the alert, the
// file kept aside and left as it is, no write. Before, the program ended at start.
TEST_F(CampaignStoreLoadTest, ALoadThatThrowsEndsInTheLoadIssueWithTheFileKeptAside)
{
    QDir().mkpath(backups());
    writeFile(QDir(backups()).filePath(u"campaigns-2025-12-01T10-00-00Z.json"_s),
              storedState({storedCampaign(u"Vår"_s)}, true).encoded());
    // The content is valid, so the load can only fail through the injected fault. The checks of
    // the bytes further down show that good data is set aside and left alone in the same way.
    const QByteArray bytes = storedState({storedCampaign(u"Vårbrev"_s)}, true).encoded();
    writeData(bytes);
    auto store = makeStore();
    m_log->throwWhenReadNoted = true;

    store->startLoading();
    QCoro::waitFor(store->untilLoaded());

    EXPECT_FALSE(store->isLoading());
    ASSERT_TRUE(store->persistenceIssue().has_value());
    const CampaignPersistenceIssue issue = *store->persistenceIssue();
    EXPECT_EQ(issue.kind, Kind::load);
    EXPECT_EQ(issue.title, u"Lokala data kunde inte läsas"_s);
    EXPECT_TRUE(issue.message.startsWith(loadAdvice + u"Datafilen kunde inte läsas: injected fault"_s))
        << issue.message.toStdString();
    EXPECT_TRUE(issue.automaticBackupAvailable);
    EXPECT_TRUE(store->savesBlockedByLoadFailure());
    EXPECT_TRUE(store->campaigns().isEmpty());
    const QString copyName = u"campaigns-unreadable-2025-12-09T19-06-40Z.json"_s;
    // The good backup lies in the same folder, so the copy is looked for instead of comparing the
    // whole list.
    EXPECT_TRUE(backupNames().contains(copyName));
    EXPECT_EQ(readFile(QDir(backups()).filePath(copyName)), bytes);

    store->createCampaign();
    store->saveNow();
    store->waitForQueuedWrites();
    EXPECT_EQ(m_log->count(), 0);
    EXPECT_EQ(readFile(dataFile()), bytes);
}

TEST_F(CampaignStoreLoadTest, ALoadFailureLogsItsKindButNeverWhatTheFileHolds)
{
    // The decoder's finding names the key and quotes the stored value.
    writeData(R"({"campaigns":[{"title":"Anna Lind","status":"anna@firma.se"}],"suppressedEmails":[]})");
    // Must exist before the load, whose message it is to catch. The kind of the failure is logged
    // in the open, while the detail, which would carry the address from the status, is masked.
    const test::LogCapture log;
    auto store = loadStore();
    EXPECT_EQ(log.messages(u"com.quarrytale.Kestrelay.Persistence"_s),
              QStringList{u"Campaign data could not be loaded (fileNotDecodable): <private>"_s});
}

TEST_F(CampaignStoreLoadTest, TheIssueOffersABackupWhenAnAutomaticBackupReads)
{
    QDir().mkpath(backups());
    // The folder will also hold the copy of the garbage file, which does not decode; this one
    // does, and that is enough for the offer.
    writeFile(QDir(backups()).filePath(u"campaigns-2025-12-01T10-00-00Z.json"_s),
              storedState({storedCampaign(u"Vår"_s)}, true).encoded());
    writeData("garbage");
    auto store = loadStore();
    ASSERT_TRUE(store->persistenceIssue().has_value());
    EXPECT_TRUE(store->persistenceIssue()->automaticBackupAvailable);
}

// Two damaged files met within one second are both kept: the second copy takes the next free
// numbered name instead of being lost beside the first.
TEST_F(CampaignStoreLoadTest, ASecondStartInTheSameSecondKeepsBothCopies)
{
    // The clock stands still through the three starts, so the three copies ask for the same name.
    // None of the stores can save over the next damaged file, because their loads failed.
    writeData("first");
    auto first = loadStore();
    writeData("second");
    auto second = loadStore();
    writeData("third");
    auto third = loadStore();
    const QString copyName = u"campaigns-unreadable-2025-12-09T19-06-40Z.json"_s;
    const QString secondName = u"campaigns-unreadable-2025-12-09T19-06-40Z-2.json"_s;
    const QString thirdName = u"campaigns-unreadable-2025-12-09T19-06-40Z-3.json"_s;
    // The list is sorted by name, and a hyphen comes before a dot: Z-2.json and Z-3.json stand
    // ahead of Z.json, although Z.json was made first.
    EXPECT_EQ(backupNames(), (QStringList{secondName, thirdName, copyName}));
    EXPECT_EQ(readFile(QDir(backups()).filePath(copyName)), "first");
    EXPECT_EQ(readFile(QDir(backups()).filePath(secondName)), "second");
    EXPECT_EQ(readFile(QDir(backups()).filePath(thirdName)), "third");
    ASSERT_TRUE(second->persistenceIssue().has_value());
    EXPECT_EQ(second->persistenceIssue()->kind, Kind::load);
}

TEST_F(CampaignStoreLoadTest, ADataFolderThatCannotBeMadeBlocksSavesWithALoadIssue)
{
    // A file where a parent folder should be: the folder can never be made.
    writeFile(m_dir.filePath(u"occupied"_s), "a file");
    const QString impossible = m_dir.filePath(u"occupied/Kestrelay"_s);
    for (const QString &folder : {impossible, u""_s}) {
        SCOPED_TRACE(folder.toStdString());
        auto store = loadStore(folder);
        EXPECT_TRUE(store->campaigns().isEmpty());
        EXPECT_TRUE(store->savesBlockedByLoadFailure());
        ASSERT_TRUE(store->persistenceIssue().has_value());
        EXPECT_EQ(store->persistenceIssue()->kind, Kind::load);
        EXPECT_EQ(store->persistenceIssue()->message, loadAdvice + u"Mappen kunde inte skapas: "_s + folder);
        store->createCampaign();
        store->saveNow();
        EXPECT_EQ(m_log->count(), 0);
    }
    // A data file in the working directory would mean that a path had been resolved against it
    // after the folder failed.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(u"campaigns.json"_s)));
}

TEST_F(CampaignStoreLoadTest, ANewCampaignIsNumberedAfterTheCountPutFirstSelectedAndSavedAtOnce)
{
    // The number comes from the count, not from the titles: three campaigns give 3 + 1 = 4, and
    // the 7 in the first title plays no part.
    QList<Campaign> three{storedCampaign(u"Nytt utskick 7"_s), storedCampaign(u"B"_s), storedCampaign(u"C"_s)};
    CampaignStoredState stored = storedState(three, true);
    stored.selectedCampaignID = three[1].id;
    writeData(stored.encoded());
    auto store = loadStore();

    store->createCampaign();
    const Campaign created = store->campaigns().first();
    EXPECT_EQ(created.title, u"Nytt utskick 4"_s);
    EXPECT_EQ(created.status, CampaignStatus::draft);
    EXPECT_EQ(created.step, CampaignStep::compose);
    // Dated by the store's clock.
    EXPECT_EQ(created.createdAt, m_clock.now());
    EXPECT_EQ(created.updatedAt, created.createdAt);
    EXPECT_EQ(store->campaigns().mid(1), three);
    EXPECT_EQ(store->selectedCampaignID(), created.id);

    // At once: when the event loop next runs, not after the typing pause.
    EXPECT_TRUE(store->hasPendingSave());
    m_clock.advance(0);
    store->waitForQueuedWrites();
    EXPECT_EQ(m_log->count(), 1);
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.first(), created);
}

// A small file as an early version wrote it: every kind of old data in one document.
TEST_F(CampaignStoreLoadTest, DataFromOlderVersionsIsBroughtUpToDateWithoutStampingUpdatedAt)
{
    // The first campaign has the larger part to bring up to date: a running state, no language, no
    // custom field names and a sender kept among a recipient's fields. The second has a language
    // and field names, and shows what is left alone. There are no suppression entries, only
    // addresses, and one of them ends in a space.
    QByteArray file = R"({"campaigns":[
      {"id":"C0000000-0000-4000-8000-000000000001","title":"Gammal","createdAt":786000000.25,"updatedAt":786000001.75,
       "step":0,"status":"running","senderAddress":"","subjectTemplate":"Hej","bodyRTF":"OLD_BODY",
       "recipients":[
         {"id":"A0000000-0000-4000-8000-000000000001","name":"Ada","email":"ada@kund.se","company":"",
          "fields":{"Från":" jag@firma.se ","Ort":"Lund"},"status":"preparing"},
         {"id":"A0000000-0000-4000-8000-000000000002","name":"Bo","email":"bo@kund.se","company":"",
          "fields":{"Custom":"4711"},"status":"sentViaMail","statusMessage":"Lämnat till Mail"}],
       "attachments":[],"settings":{"minimumDelay":12,"maximumDelay":20,"longPauseEvery":20,"longPauseSeconds":180,
       "maximumPerRun":200},"senderPlan":[{"address":"jag@firma.se"},{"address":"du@firma.se"}]},
      {"id":"C0000000-0000-4000-8000-000000000002","title":"Klar","createdAt":786000000.25,"updatedAt":786000002.5,
       "step":2,"status":"completed","senderAddress":"","subjectTemplate":"","bodyRTF":"",
       "recipients":[{"id":"A0000000-0000-4000-8000-000000000003","name":"Cy","email":"cy@kund.se","company":"",
          "fields":{},"status":"preparing"}],
       "attachments":[],"settings":{"minimumDelay":12,"maximumDelay":20,"longPauseEvery":20,"longPauseSeconds":180,
       "maximumPerRun":200},"languageCode":"de","customFieldNames":["Ort"]}],
     "selectedCampaignID":"C0000000-0000-4000-8000-000000000002",
     "suppressedEmails":["b@x.se ","A@x.se"],
     "starterCampaignInstalled":true,
     "contacts":[{"id":"D0000000-0000-4000-8000-000000000001","name":"Eva","email":"eva@kund.se","company":"",
       "fields":{"Sender":"s@firma.se","Ort":"Lund"},"createdAt":786000000.5,"updatedAt":786000000.5}],
     "contactLists":[{"id":"E0000000-0000-4000-8000-000000000001","name":"Kunder","contactIDs":[],
       "customFieldNames":["Avsändare","Region"],"createdAt":786000000.5,"updatedAt":786000000.5}]})";
    // OLD_BODY holds the place of a body that has to be encoded at run time; the JSON carries RTF
    // data as Base64.
    const QByteArray oldBody = rtfDataFromPlainText(StoreMigrations::oldBuiltInBody1(), MailTextStyle());
    file.replace("OLD_BODY", oldBody.toBase64());
    writeData(file);

    auto store = loadStore();

    ASSERT_EQ(store->campaigns().size(), 2);
    const Campaign &old = store->campaigns()[0];
    EXPECT_EQ(old.step, CampaignStep::compose);
    // A run that was going when the file was written is over now. The campaign becomes paused, and
    // Ada, caught in preparing, becomes uncertain with a message.
    EXPECT_EQ(old.status, CampaignStatus::paused);
    EXPECT_EQ(old.languageCode, CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()));
    EXPECT_EQ(plainTextFromRTF(old.bodyRTF), StoreMigrations::builtInBodyReplacement1());
    // The campaign had no list of names. Ada has a value for Ort, yet the expected list holds Eget
    // fält alone, so the names are not simply collected from the recipients' fields.
    EXPECT_EQ(old.customFieldNames, QStringList{u"Eget fält"_s});
    EXPECT_EQ(old.recipients[0].status, RecipientStatus::uncertain);
    EXPECT_EQ(old.recipients[0].statusMessage, StoreMigrations::interruptedPreparationMessage());
    // The address under Från moves to its own property, trimmed, and leaves the fields, so Ort is
    // what remains.
    EXPECT_EQ(old.recipients[0].preferredSenderAddress, u"jag@firma.se"_s);
    EXPECT_EQ(old.recipients[0].fields, (ContactFields{{u"Ort"_s, u"Lund"_s}}));
    EXPECT_EQ(old.recipients[1].status, RecipientStatus::sentViaMail);
    // Ada gets the address she prefers. Bo prefers none and gets the other address of the plan.
    EXPECT_EQ(old.recipientSenderAssignments,
              (SenderAssignments{{u"A0000000-0000-4000-8000-000000000001"_s, u"jag@firma.se"_s},
                                 {u"A0000000-0000-4000-8000-000000000002"_s, u"du@firma.se"_s}}));
    EXPECT_EQ(old.updatedAt, Timestamp(786000001.75));

    const Campaign &done = store->campaigns()[1];
    EXPECT_EQ(done.step, CampaignStep::review);
    EXPECT_EQ(done.status, CampaignStatus::completed);
    EXPECT_EQ(done.recipients[0].status, RecipientStatus::preparing) << "only runs left behind are touched";
    EXPECT_EQ(done.customFieldNames, QStringList{u"Ort"_s});
    EXPECT_EQ(done.languageCode, u"de"_s);
    EXPECT_EQ(done.updatedAt, Timestamp(786000002.5));
    EXPECT_EQ(store->selectedCampaignID(), done.id);

    EXPECT_EQ(store->suppression().entries(),
              (QList<SuppressionEntry>{{u"A@x.se"_s, SuppressionReason::manual, m_clock.now()},
                                       {u"b@x.se "_s, SuppressionReason::manual, m_clock.now()}}));
    // The old addresses stay first, as they were written. Their trimmed lower-case forms follow,
    // which is how four addresses come from two.
    EXPECT_EQ(store->suppression().addresses(), (QStringList{u"b@x.se "_s, u"A@x.se"_s, u"a@x.se"_s, u"b@x.se"_s}));
    EXPECT_EQ(store->contactRegister().contacts()[0].preferredSenderAddress, u"s@firma.se"_s);
    EXPECT_EQ(store->contactRegister().contacts()[0].fields, (ContactFields{{u"Ort"_s, u"Lund"_s}}));
    EXPECT_EQ(store->contactRegister().contacts()[0].updatedAt, Timestamp(786000000.5));
    // Avsändare is already a standard column, so it is dropped as a custom field.
    EXPECT_EQ(store->contactRegister().contactLists()[0].customFieldNames, QStringList{u"Region"_s});
    EXPECT_EQ(store->contactRegister().contactLists()[0].updatedAt, Timestamp(786000000.5));

    // A body replaced and a language filled in: written during loading, with the whole migrated
    // state. The next start finds nothing of the kind and writes nothing.
    EXPECT_EQ(m_log->count(), 1);
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())), store->makeStoredState());
    const CampaignStoredState migrated = store->makeStoredState();
    store.reset();
    auto again = loadStore();
    EXPECT_EQ(m_log->count(), 0);
    EXPECT_EQ(again->makeStoredState(), migrated);
}

TEST_F(CampaignStoreLoadTest, MigrationsThatNeedNoWriteReachTheFileWithTheNextSave)
{
    CampaignStoredState stored = storedState({storedCampaign(u"Vår"_s)}, true);
    stored.campaigns[0].step = CampaignStep::recipients;
    // The address is in the old list but not among the entries. Entries that are present, even if
    // empty, are not rebuilt from it, and addresses() still contains it.
    stored.suppressedEmails = {u"x@y.se"_s};
    stored.suppressionEntries = QList<SuppressionEntry>(); // emptied by the user: stays empty
    writeData(stored.encoded());

    auto store = loadStore();
    EXPECT_EQ(store->campaigns()[0].step, CampaignStep::compose);
    EXPECT_TRUE(store->suppression().entries().isEmpty());
    EXPECT_EQ(store->suppression().addresses(), QStringList{u"x@y.se"_s});
    EXPECT_EQ(m_log->count(), 0);
    // The step was changed in memory alone; the file still holds the old one, byte for byte.
    EXPECT_EQ(readFile(dataFile()), stored.encoded());

    store->saveNow();
    // Read without waitForQueuedWrites: saveNow() has written the file when it returns.
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns[0].step, CampaignStep::compose);
}
