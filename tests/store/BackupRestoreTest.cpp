#include "foundation/Json.h"
#include "model/DeliveryRecovery.h"
#include "store/BackupFolder.h"
#include "store/BackupSourceFolder.h"
#include "store/CampaignBackupError.h"
#include "store/UnnamedAttachmentFiles.h"
#include "support/FinishTask.h"
#include "support/RecordBuilders.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using BackupKind = CampaignBackupError::Kind;

// A store with saved data in its own folder, and a second folder outside it where the tests build
// the backups the user picks.
class BackupRestoreTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        seed(sampleState(u"current"_s));
        m_store->saveNow();
        m_clock.advance(60);
    }

    QString dataFile() const { return m_store->paths().dataFile; }
    // A restored record whose file could not be had: the original but for a path inside the
    // attachments folder where no file lies.
    void expectMissingInside(const AttachmentRecord &restored, const AttachmentRecord &original) const
    {
        EXPECT_EQ(QFileInfo(restored.storedPath).path(), attachments()) << restored.storedPath.toStdString();
        EXPECT_FALSE(QFileInfo::exists(restored.storedPath));
        AttachmentRecord expected = original;
        expected.storedPath = restored.storedPath;
        EXPECT_EQ(restored, expected);
    }
    QString backups() const { return m_store->paths().backupsDirectory; }
    QString attachments() const { return m_store->paths().attachmentsDirectory; }
    QStringList storedAttachments() const
    {
        return QDir(attachments()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    QStringList backupNames() const { return QDir(backups()).entryList(QDir::Files, QDir::Name); }

    // A manual backup folder "name" in the outside folder holding `state` and the given
    // attachment files.
    QString manualBackup(const QString &name, const CampaignStoredState &state,
                         const QMap<QString, QByteArray> &files = {})
    {
        const QDir folder(m_outside.filePath(name));
        EXPECT_TRUE(folder.mkpath(u"."_s));
        writeFile(folder.filePath(u"campaigns.json"_s), state.encoded());
        if (!files.isEmpty())
            folder.mkpath(u"Attachments"_s);
        for (auto file = files.cbegin(); file != files.cend(); ++file)
            writeFile(folder.filePath(u"Attachments/"_s + file.key()), file.value());
        return folder.path();
    }

    QTemporaryDir m_outside;
};

// Where the stored paths pointed on the machine the backup came from.
QString formerPath(const QString &name)
{
    return u"/Users/anna/Library/Application Support/Kestrelay/Attachments/"_s + name;
}

// With a language, so that loading it asks for no save of its own.
CampaignStoredState documentState(const QString &marker)
{
    CampaignStoredState state = sampleState(marker);
    state.campaigns[0].languageCode = u"sv"_s;
    return state;
}

Campaign campaignWith(const QString &title, const QList<AttachmentRecord> &records)
{
    Campaign campaign;
    campaign.title = title;
    campaign.languageCode = u"sv"_s;
    campaign.attachments = records;
    return campaign;
}

} // namespace

TEST_F(BackupRestoreTest, AManualBackupRestoresWithItsAttachmentsCopiedUnderNewNames)
{
    const QByteArray previousBytes = readFile(dataFile());
    Campaign first = campaignWith(u"Vår"_s,
                                  {attachment(formerPath(u"offert.pdf"_s)), attachment(formerPath(u"README"_s)),
                                   attachment(formerPath(u"saknas.png"_s))});
    DeliveryMessageSnapshot snapshot;
    snapshot.attachments = {attachment(formerPath(u"offert.pdf"_s))};
    first.deliveryMessages =
        QMap<QString, DeliveryMessageSnapshot>{{u"8C1E4B8A-0000-4000-8000-000000000001"_s, snapshot}};
    const Campaign second = campaignWith(u"Höst"_s, {attachment(formerPath(u"offert.pdf"_s))});
    CampaignStoredState backup = sampleState(u"backup"_s);
    backup.campaigns = {first, second};
    backup.selectedCampaignID = second.id;
    backup.contacts = {SavedContact()};
    const QString folder = manualBackup(u"Min backup"_s, backup, {{u"offert.pdf"_s, "PDF"}, {u"README"_s, "text"}});

    finishTask(m_store->backups().restoreManualBackup(folder));

    ASSERT_EQ(m_store->campaigns().size(), 2);
    const Campaign &restoredFirst = campaign(0);
    const Campaign &restoredSecond = campaign(1);
    const QString pdf = restoredFirst.attachments.at(0).storedPath;
    const QString readme = restoredFirst.attachments.at(1).storedPath;
    EXPECT_EQ(QFileInfo(pdf).path(), attachments());
    EXPECT_TRUE(pdf.endsWith(u".pdf"_s));
    EXPECT_EQ(readFile(pdf), "PDF");
    EXPECT_EQ(readFile(readme), "text");
    EXPECT_FALSE(QFileInfo(readme).fileName().contains(u'.')) << "no trailing dot without an extension";
    // A file the backup lacks, whose path leads outside the attachments folder, is missing now at
    // a path of its own inside it; the snapshot follows its campaign's record.
    expectMissingInside(restoredFirst.attachments.at(2), first.attachments.at(2));
    EXPECT_TRUE(restoredFirst.attachments.at(2).storedPath.endsWith(u".png"_s));
    EXPECT_EQ(restoredFirst.deliveryMessages->first().attachments.at(0).storedPath, pdf);
    // The other campaign got a copy of its own.
    const QString secondPdf = restoredSecond.attachments.at(0).storedPath;
    EXPECT_NE(secondPdf, pdf);
    EXPECT_EQ(readFile(secondPdf), "PDF");
    EXPECT_EQ(storedAttachments().size(), 3);
    // Records otherwise as stored; the selection, contacts and suppression data come along.
    EXPECT_EQ(restoredFirst.attachments.at(0).id, first.attachments.at(0).id);
    EXPECT_EQ(m_store->selectedCampaignID(), second.id);
    EXPECT_EQ(m_store->contactRegister().contacts().size(), 1);
    EXPECT_EQ(m_store->suppression().addresses(), QStringList{u"backup@example.se"_s});

    // The file holds the rewritten paths, and the data it replaced was backed up byte for byte.
    const CampaignStoredState onDisk = CampaignStoredState::decoded(readFile(dataFile()));
    EXPECT_EQ(onDisk.campaigns.at(0).attachments.at(0).storedPath, pdf);
    const QString previousBackup = BackupFolder::automaticBackupName(m_clock.now());
    ASSERT_TRUE(backupNames().contains(previousBackup));
    EXPECT_EQ(readFile(QDir(backups()).filePath(previousBackup)), previousBytes);
    EXPECT_EQ(m_store->backups().lastAutomaticBackupAt(), m_clock.now());

    ASSERT_TRUE(m_store->persistenceIssue().has_value());
    const CampaignPersistenceIssue issue = *m_store->persistenceIssue();
    EXPECT_EQ(issue.kind, CampaignPersistenceIssue::Kind::recovered);
    EXPECT_EQ(issue.title, u"Backupen återställdes"_s);
    EXPECT_EQ(issue.message, u"Kontakter, utskick och tillgängliga bilagor har lästs in igen."_s);
    EXPECT_TRUE(issue.automaticBackupAvailable);
}

TEST_F(BackupRestoreTest, AHostileBackupFolderRestoresNothingFromOutsideIt)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.filePath(u"hemlig.pdf"_s);
    writeFile(secret, "secret");
    // From a backup's Attachments folder in the outside folder, up to the file elsewhere.
    const QString climb = u"../../../"_s + QFileInfo(elsewhere.path()).fileName() + u"/hemlig.pdf"_s;
    const QList<AttachmentRecord> records = {
        attachment(formerPath(u"lank.pdf"_s)), // a link to a file outside
        attachment(formerPath(u".."_s)),       // the folder above
        attachment(climb),                     // a relative path climbing out to the file
        attachment(formerPath(u"mapp"_s)),     // a folder, not a file
        attachment(u"/"_s),                    // no name at all
    };
    CampaignStoredState backup = sampleState(u"backup"_s);
    backup.campaigns = {campaignWith(u"Fientlig"_s, records)};

    struct Case
    {
        const char *name;
        std::function<QString()> makeFolder;
        std::optional<BackupKind> error;
    };
    const std::vector<Case> cases = {
        {"links and dot names inside Attachments",
         [&] {
             const QString folder = manualBackup(u"links"_s, backup, {{u"vanlig.txt"_s, "x"}});
             // The climbing path does lead to the file when followed from Attachments.
             EXPECT_EQ(QFileInfo(folder + u"/Attachments/"_s + climb).canonicalFilePath(),
                       QFileInfo(secret).canonicalFilePath());
             QFile::link(secret, folder + u"/Attachments/lank.pdf"_s);
             QDir(folder).mkpath(u"Attachments/mapp"_s);
             return folder;
         },
         std::nullopt},
        {"Attachments itself a link to a folder outside",
         [&] {
             const QString folder = manualBackup(u"linked-folder"_s, backup);
             writeFile(elsewhere.filePath(u"lank.pdf"_s), "secret");
             QFile::link(elsewhere.path(), folder + u"/Attachments"_s);
             return folder;
         },
         std::nullopt},
        {"campaigns.json a link to a document outside",
         [&] {
             const QString outsideDocument = elsewhere.filePath(u"campaigns.json"_s);
             writeFile(outsideDocument, backup.encoded());
             const QString folder = m_outside.filePath(u"linked-document"_s);
             QDir().mkpath(folder);
             QFile::link(outsideDocument, folder + u"/campaigns.json"_s);
             return folder;
         },
         BackupKind::invalidBackup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = c.makeFolder();
        const QString titleBefore = campaign(0).title;
        if (c.error) {
            try {
                finishTask(m_store->backups().restoreManualBackup(folder));
                ADD_FAILURE() << "restored";
            } catch (const CampaignBackupError &error) {
                EXPECT_EQ(error.kind(), *c.error);
            }
            EXPECT_EQ(campaign(0).title, titleBefore);
            continue;
        }
        finishTask(m_store->backups().restoreManualBackup(folder));
        EXPECT_TRUE(storedAttachments().isEmpty()) << storedAttachments().join(u", "_s).toStdString();
        ASSERT_EQ(campaign(0).attachments.size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i)
            expectMissingInside(campaign(0).attachments.at(i), records.at(i));
        EXPECT_EQ(readFile(secret), "secret");
        m_clock.advance(1);
    }
}

TEST_F(BackupRestoreTest, TheAlertRestoresTheNewestReadableBackupOverADamagedFileAndSavingWorksAgain)
{
    // An automatic backup from earlier, then the data file damaged before a start.
    CampaignStoredState older = documentState(u"older"_s);
    // One file of the store's own, still there, and a record from elsewhere.
    QDir().mkpath(attachments());
    const QString kept = QDir(attachments()).filePath(u"2F0C8D52-6A3B-4C1E-9F7A-0B1C2D3E4F50.pdf"_s);
    writeFile(kept, "PDF");
    older.campaigns[0].attachments = {attachment(kept), attachment(formerPath(u"offert.pdf"_s))};
    QDir().mkpath(backups());
    const QString olderBackup = QDir(backups()).filePath(u"campaigns-2025-12-01T10-00-00Z.json"_s);
    writeFile(olderBackup, older.encoded());
    setModifiedSecondsAgo(olderBackup, 3600);
    writeFile(dataFile(), "{\"campaigns\": [");
    m_store = makeStore();
    m_store->load();
    ASSERT_TRUE(m_store->savesBlockedByLoadFailure());
    // The copy of the damaged file is the newest backup now; taking the first file would fail.
    ASSERT_TRUE(
        BackupFolder::isUnreadableCopyName(QFileInfo(m_store->backups().automaticBackupFiles().first()).fileName()));
    m_clock.advance(5);

    finishTask(m_store->backups().restoreNewestAutomaticBackup());

    EXPECT_EQ(campaign(0).title, u"older"_s);
    // No files copied: a path into the attachments folder stays as stored, one from elsewhere is
    // missing.
    ASSERT_EQ(campaign(0).attachments.size(), 2);
    EXPECT_EQ(campaign(0).attachments.at(0), older.campaigns[0].attachments.at(0));
    expectMissingInside(campaign(0).attachments.at(1), older.campaigns[0].attachments.at(1));
    EXPECT_EQ(storedAttachments(), QStringList{QFileInfo(kept).fileName()});
    // The damaged file was copied aside, not backed up.
    const QStringList names = backupNames();
    EXPECT_EQ(names.filter(u"campaigns-unreadable-"_s).size(), 2);
    EXPECT_EQ(names.size(), 3);
    EXPECT_FALSE(m_store->backups().lastAutomaticBackupAt().has_value());
    EXPECT_EQ(m_store->persistenceIssue()->kind, CampaignPersistenceIssue::Kind::recovered);
    EXPECT_FALSE(m_store->savesBlockedByLoadFailure());
    EXPECT_TRUE(m_store->isPersistenceHealthy());

    // The first-content step does not run: the restored selection (none) stays.
    EXPECT_FALSE(m_store->selectedCampaignID().has_value());
    m_store->updateCampaign(campaign(0).id, [](Campaign &c) { c.title = u"ändrad"_s; });
    m_store->saveNow();
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"ändrad"_s);
}

TEST_F(BackupRestoreTest, ARestoreOverReadableDataKeepsEightBackupsAndMigratesOldDocuments)
{
    QDir().mkpath(backups());
    for (int i = 0; i < 8; ++i) {
        const QString path = QDir(backups()).filePath(u"campaigns-2025-11-0%1T10-00-00Z.json"_s.arg(i + 1));
        writeFile(path, sampleState(u"old"_s).encoded());
        setModifiedSecondsAgo(path, 10000 - i);
    }
    // Written before suppression entries existed.
    QJsonObject old = QJsonDocument::fromJson(documentState(u"backup"_s).encoded()).object();
    old.remove(u"suppressionEntries"_s);
    const QString document = m_outside.filePath(u"old.json"_s);
    writeFile(document, QJsonDocument(old).toJson(QJsonDocument::Compact));

    finishTask(m_store->backups().restoreBackup(document));

    EXPECT_EQ(backupNames().size(), 8);
    EXPECT_TRUE(backupNames().contains(BackupFolder::automaticBackupName(m_clock.now())));
    EXPECT_FALSE(backupNames().contains(u"campaigns-2025-11-01T10-00-00Z.json"_s));
    ASSERT_EQ(m_store->suppression().entries().size(), 1);
    EXPECT_EQ(m_store->suppression().entries().first().email, u"backup@example.se"_s);
}

TEST_F(BackupRestoreTest, RestoresWithinOneSecondKeepEveryBackupTheyMake)
{
    const QByteArray first = readFile(dataFile());
    QStringList documents;
    for (const QString &marker : {u"A"_s, u"B"_s, u"C"_s}) {
        documents.append(m_outside.filePath(marker + u".json"_s));
        writeFile(documents.last(), documentState(marker).encoded());
    }

    // Same clock second throughout: each restore backs up what the one before wrote.
    QList<QByteArray> replaced;
    for (const QString &document : std::as_const(documents)) {
        replaced.append(readFile(dataFile()));
        finishTask(m_store->backups().restoreBackup(document));
    }
    ASSERT_EQ(replaced.first(), first);

    const QString plain = BackupFolder::automaticBackupName(m_clock.now());
    const QString stem = plain.chopped(5);
    const QStringList names = {stem + u"-3.json"_s, stem + u"-2.json"_s, plain};
    // Newest first, also when the files carry one modification time.
    QStringList listed;
    for (const QString &path : m_store->backups().automaticBackupFiles())
        listed.append(QFileInfo(path).fileName());
    EXPECT_EQ(listed, names);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(readFile(QDir(backups()).filePath(names.at(i))), replaced.at(names.size() - 1 - i))
            << names.at(i).toStdString();

    // The numbered ones are automatic backups like the others: pruned from the oldest.
    m_store->backups().pruneAutomaticBackups(1);
    EXPECT_EQ(backupNames(), QStringList{stem + u"-3.json"_s});
}

TEST_F(BackupRestoreTest, TheRestoreIsWrittenAfterSavesAlreadyQueuedAndPendingSavesWriteTheRestoredState)
{
    const QString document = m_outside.filePath(u"backup.json"_s);
    writeFile(document, documentState(u"backup"_s).encoded());

    // A save handed to the writer (not waited for) and a save still waiting for its moment.
    m_store->updateCampaign(campaign(0).id, [](Campaign &c) { c.title = u"queued"_s; });
    m_store->scheduleSave(CampaignStore::SaveTiming::immediate);
    m_clock.advance(0);
    m_store->scheduleSave(CampaignStore::SaveTiming::afterTypingPause);

    finishTask(m_store->backups().restoreBackup(document));
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"backup"_s);
    ASSERT_TRUE(m_store->hasPendingSave());
    m_clock.advance(2);
    m_store->waitForQueuedWrites();
    EXPECT_EQ(m_log->last().campaigns.at(0).title, u"backup"_s);
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"backup"_s);
}

TEST_F(BackupRestoreTest, AFailedRestoreChangesNothingAndRemovesItsCopies)
{
    CampaignStoredState backup = sampleState(u"backup"_s);
    backup.campaigns = {campaignWith(u"Med bilaga"_s, {attachment(formerPath(u"offert.pdf"_s))})};
    const QString goodFolder = manualBackup(u"good"_s, backup, {{u"offert.pdf"_s, "PDF"}});
    const QString withoutDocument = m_outside.filePath(u"empty"_s);
    QDir().mkpath(withoutDocument);
    const QString undecodable = m_outside.filePath(u"broken.json"_s);
    writeFile(undecodable, "{\"campaigns\": 1}");
    const QByteArray dataBefore = readFile(dataFile());
    const QString tooLarge = m_outside.filePath(u"stor.json"_s);
    const QString pipe = m_outside.filePath(u"pipe.json"_s);

    struct Case
    {
        const char *name;
        std::function<void()> restore;
        std::function<void()> prepare;
        std::function<void(const std::exception &)> check;
    };
    const auto backupKind = [](BackupKind kind) {
        return [kind](const std::exception &e) {
            const auto *error = dynamic_cast<const CampaignBackupError *>(&e);
            ASSERT_NE(error, nullptr) << e.what();
            EXPECT_EQ(error->kind(), kind);
        };
    };
    const auto fileError = [](const std::exception &e) {
        EXPECT_NE(dynamic_cast<const BackupFileError *>(&e), nullptr) << e.what();
    };
    const std::vector<Case> cases = {
        {"a folder without campaigns.json",
         [&] { finishTask(m_store->backups().restoreManualBackup(withoutDocument)); },
         {},
         backupKind(BackupKind::invalidBackup)},
        {"a document that does not decode",
         [&] { finishTask(m_store->backups().restoreBackup(undecodable)); },
         {},
         [](const std::exception &e) { EXPECT_NE(dynamic_cast<const json::DecodeError *>(&e), nullptr); }},
        {"a document that cannot be read",
         [&] { finishTask(m_store->backups().restoreBackup(m_outside.filePath(u"none.json"_s))); },
         {},
         fileError},
        {"no automatic backup",
         [&] { finishTask(m_store->backups().restoreNewestAutomaticBackup()); },
         {},
         backupKind(BackupKind::noAutomaticBackup)},
        // Sparse: refused by its size before a byte of it is read.
        {"a document larger than any store", [&] { finishTask(m_store->backups().restoreBackup(tooLarge)); },
         [&] {
             writeFile(tooLarge, "{");
             ASSERT_TRUE(QFile::resize(tooLarge, StoreBackups::maxDocumentBytes + 1));
         },
         [](const std::exception &e) {
             const auto *error = dynamic_cast<const BackupFileError *>(&e);
             ASSERT_NE(error, nullptr) << e.what();
             EXPECT_EQ(error->kind(), BackupFileError::Kind::tooLarge);
             EXPECT_EQ(error->description(), u"Filen stor.json är för stor för att vara en Kestrelay-backup."_s);
         }},
        // A read from it would wait for a writer for ever.
        {"a named pipe", [&] { finishTask(m_store->backups().restoreBackup(pipe)); },
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0); }, fileError},
        // The backups folder is a file: the backup before the restore fails after the copies.
        {"the backup before the restore fails", [&] { finishTask(m_store->backups().restoreManualBackup(goodFolder)); },
         [&] { writeFile(backups(), "not a folder"); }, fileError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        try {
            c.restore();
            ADD_FAILURE() << "restored";
        } catch (const std::exception &e) {
            c.check(e);
        }
        EXPECT_EQ(readFile(dataFile()), dataBefore);
        EXPECT_EQ(campaign(0).title, u"current"_s);
        EXPECT_TRUE(storedAttachments().isEmpty());
        EXPECT_FALSE(m_store->persistenceIssue().has_value());
        EXPECT_FALSE(m_store->backups().lastAutomaticBackupAt().has_value());
    }
}

TEST_F(BackupRestoreTest, AFailedRestoreLeavesSavesBlockedAfterALoadFailure)
{
    // A data "file" that is a folder: it cannot be read at start-up, and it cannot be replaced.
    QFile::remove(dataFile());
    QDir().mkpath(dataFile());
    m_store = makeStore();
    m_store->load();
    ASSERT_TRUE(m_store->savesBlockedByLoadFailure());
    const QString document = m_outside.filePath(u"backup.json"_s);
    writeFile(document, sampleState(u"backup"_s).encoded());

    EXPECT_THROW(finishTask(m_store->backups().restoreBackup(document)), BackupFileError);
    EXPECT_TRUE(m_store->savesBlockedByLoadFailure());
    EXPECT_TRUE(m_store->campaigns().isEmpty());
    EXPECT_EQ(m_store->persistenceIssue()->kind, CampaignPersistenceIssue::Kind::load);
}

TEST_F(BackupRestoreTest, HealthReturnsOnlyOnceTheRestoredFileHasReadBack)
{
    const QByteArray goodData = readFile(dataFile());
    const QString document = m_outside.filePath(u"backup.json"_s);
    writeFile(document, documentState(u"backup"_s).encoded());
    const QByteArray damaged = "{\"campaigns\": [";

    struct Case
    {
        const char *name;
        std::function<void()> before;
        bool readsBack;
        bool blockedAfter;
        QList<bool> healthChanges;
    };
    const auto failedSave = [&] {
        m_log->failNext(PersistenceError{PersistenceError::Kind::fileNotWritten, u"full"_s});
        m_store->saveNow();
        ASSERT_FALSE(m_store->isPersistenceHealthy());
    };
    // A data file that did not read at start-up blocks saves; the state shown is the same.
    const auto blocked = [&] {
        writeFile(dataFile(), "garbage");
        m_store = makeStore();
        m_store->load();
        seed(sampleState(u"current"_s));
        ASSERT_TRUE(m_store->savesBlockedByLoadFailure());
    };
    const std::vector<Case> cases = {
        {"after a failed save, the file does not read back", failedSave, false, false, {}},
        {"with saves blocked, the file does not read back", blocked, false, true, {}},
        {"healthy, the file does not read back", {}, false, false, {false}},
        {"after a failed save, the file reads back", failedSave, true, false, {true}},
        {"with saves blocked, the file reads back", blocked, true, false, {true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dataFile(), goodData);
        m_store = makeStore();
        m_store->load();
        m_clock.advance(1);
        if (c.before)
            c.before();
        QSignalSpy healthChanges(m_store.get(), &CampaignStore::persistenceHealthChanged);
        if (!c.readsBack)
            m_log->replaceNextDocument(damaged);

        try {
            finishTask(m_store->backups().restoreBackup(document));
            EXPECT_TRUE(c.readsBack) << "restored from a file that does not read back";
        } catch (const CampaignBackupError &error) {
            EXPECT_FALSE(c.readsBack);
            EXPECT_EQ(error.kind(), BackupKind::invalidBackup);
            // The unreadable file stays, and the state is the old one.
            EXPECT_EQ(readFile(dataFile()), damaged);
            EXPECT_EQ(campaign(0).title, u"current"_s);
        }

        EXPECT_EQ(m_store->isPersistenceHealthy(), c.readsBack);
        EXPECT_EQ(m_store->savesBlockedByLoadFailure(), c.blockedAfter);
        QList<bool> changes;
        for (const QList<QVariant> &arguments : std::as_const(healthChanges))
            changes.append(arguments.at(0).toBool());
        EXPECT_EQ(changes, c.healthChanges);
    }

    // A save that replaces the unreadable file makes the store healthy again. (The run's first
    // write has made the writer's backup already; one due now would refuse to write over the
    // unreadable file.)
    m_store = makeStore();
    seed(sampleState(u"current"_s));
    m_store->saveNow();
    m_log->replaceNextDocument(damaged);
    EXPECT_THROW(finishTask(m_store->backups().restoreBackup(document)), CampaignBackupError);
    ASSERT_FALSE(m_store->isPersistenceHealthy());
    m_store->saveNow();
    EXPECT_TRUE(m_store->isPersistenceHealthy());
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"current"_s);
}

// Every restore copies the backup's files in under new names; what the data it replaced named goes
// once no record names it, neither the current state's nor an automatic backup's.
TEST_F(BackupRestoreTest, RepeatedRestoresLeaveOnlyFilesThatSomeRecordNames)
{
    CampaignStoredState backup = documentState(u"backup"_s);
    backup.campaigns[0].attachments = {attachment(formerPath(u"offert.pdf"_s))};
    const QString folder = manualBackup(u"Min backup"_s, backup, {{u"offert.pdf"_s, "PDF"}});
    // Files of the folder that are not ours stay whatever names them.
    QDir().mkpath(attachments());
    writeFile(QDir(attachments()).filePath(u"anteckning.txt"_s), "mine");

    for (int restore = 0; restore < 20; ++restore) {
        m_clock.advance(60);
        finishTask(m_store->backups().restoreManualBackup(folder));
    }

    QSet<QString> named;
    for (const QString &path : m_store->backups().automaticBackupFiles())
        named.unite(UnnamedAttachmentFiles::keysNamedInDocument(readFile(path)));
    named.insert(*UnnamedAttachmentFiles::ownFileKey(QFileInfo(campaign(0).attachments.at(0).storedPath).fileName()));
    QStringList ours = storedAttachments();
    ASSERT_TRUE(ours.removeOne(u"anteckning.txt"_s));
    // The current copy and one for each of the eight backups kept, each made before a restore.
    EXPECT_EQ(ours.size(), 1 + BackupFolder::filesKept);
    for (const QString &name : std::as_const(ours))
        EXPECT_TRUE(named.contains(*UnnamedAttachmentFiles::ownFileKey(name))) << name.toStdString();
    EXPECT_EQ(readFile(campaign(0).attachments.at(0).storedPath), "PDF");
}

// A file the backup does not bring, wherever its record points, is missing: sending and resending
// refuse it as any missing attachment, and nothing outside the attachments folder is ever named.
TEST_F(BackupRestoreTest, RecordsWhoseFilesTheBackupLacksNeverLeadOutsideTheAttachmentsFolder)
{
    QDir().mkpath(attachments());
    const QString ours = QDir(attachments()).filePath(u"6D1F2A3B-4C5D-4E6F-8091-A2B3C4D5E6F7.pdf"_s);
    writeFile(ours, "PDF");
    const QList<AttachmentRecord> outside = {
        attachment(u"/etc/shadow"_s),
        attachment(u"../../hemlig.pdf"_s),
        attachment(attachments() + u"/../campaigns.json"_s),
        attachment(QString()),
    };
    const AttachmentRecord ourRecord = attachment(ours);
    CampaignStoredState backup = documentState(u"backup"_s);
    backup.campaigns[0].attachments = outside;
    backup.campaigns[0].attachments.append(ourRecord);
    DeliveryMessageSnapshot snapshot;
    snapshot.attachments = {outside.at(0)};
    backup.campaigns[0].deliveryMessages =
        QMap<QString, DeliveryMessageSnapshot>{{u"8C1E4B8A-0000-4000-8000-000000000001"_s, snapshot}};
    const QString folder = manualBackup(u"Utan filer"_s, backup, {{u"annan.pdf"_s, "x"}});

    finishTask(m_store->backups().restoreManualBackup(folder));

    const QList<AttachmentRecord> &restored = campaign(0).attachments;
    ASSERT_EQ(restored.size(), outside.size() + 1);
    QSet<QString> paths;
    for (qsizetype i = 0; i < outside.size(); ++i) {
        SCOPED_TRACE(outside.at(i).storedPath.toStdString());
        expectMissingInside(restored.at(i), outside.at(i));
        paths.insert(restored.at(i).storedPath);
    }
    EXPECT_EQ(paths.size(), outside.size()) << "each a path of its own";
    // The snapshot follows its record, and a path into the folder whose file is there stays.
    EXPECT_EQ(campaign(0).deliveryMessages->first().attachments.at(0).storedPath, restored.at(0).storedPath);
    EXPECT_EQ(restored.last(), ourRecord);
    EXPECT_EQ(readFile(ours), "PDF");
}

TEST_F(BackupRestoreTest, TheRestoreRunsOnTheWriterThreadAndItsStateWinsOverSavesHandedOverMeanwhile)
{
    const QString document = m_outside.filePath(u"backup.json"_s);
    writeFile(document, documentState(u"backup"_s).encoded());
    // A save ahead of the restore keeps the writer busy until the test lets it go.
    m_log->holdWrites();
    m_store->updateCampaign(campaign(0).id, [](Campaign &c) { c.title = u"före"_s; });
    m_store->scheduleSave(CampaignStore::SaveTiming::immediate);
    m_clock.advance(0);
    bool ended = false;
    std::exception_ptr failure;
    QCoro::Task<> restoring = noteEnd(m_store->backups().restoreBackup(document), ended, failure);

    // The GUI thread goes on meanwhile, and an edit made now is saved behind the restore.
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return turned; }, 10000));
    EXPECT_FALSE(ended);
    m_store->updateCampaign(campaign(0).id, [](Campaign &c) { c.title = u"under"_s; });
    m_store->scheduleSave(CampaignStore::SaveTiming::immediate);
    m_clock.advance(0);

    // The save ahead of the restore and the one behind it.
    m_log->releaseWrites(2);
    m_log->letWritesThrough();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_FALSE(failure);
    EXPECT_EQ(campaign(0).title, u"backup"_s);
    m_store->waitForQueuedWrites();
    EXPECT_EQ(CampaignStoredState::decoded(readFile(dataFile())).campaigns.at(0).title, u"backup"_s);
}

TEST(CampaignBackupErrorTest, DescriptionsAreTheSwedishTexts)
{
    const std::vector<std::pair<BackupKind, QString>> cases = {
        {BackupKind::noSavedData, u"Det finns ännu inga sparade Kestrelay-data att säkerhetskopiera."_s},
        {BackupKind::invalidBackup, u"Den valda mappen är inte en giltig Kestrelay-backup."_s},
        {BackupKind::noAutomaticBackup, u"Det finns ingen automatisk backup att återställa."_s},
        {BackupKind::saveFailed,
         u"De senaste ändringarna kunde inte sparas, så någon backup skapades inte. "
         "Åtgärda lagringsfelet och försök igen."_s},
        {BackupKind::destinationInsideDataFolder,
         u"En backup kan inte sparas i Kestrelays egen datamapp. Välj en annan plats."_s},
    };
    for (const auto &[kind, text] : cases)
        EXPECT_EQ(CampaignBackupError(kind).description(), text);
    EXPECT_EQ(
        BackupFileError(BackupFileError::Kind::notCopied, u"/a/b/offert.pdf"_s, u"Disken är full"_s).description(),
        u"Filen offert.pdf kunde inte kopieras. Disken är full"_s);
}

TEST(BackupSourceFolderTest, TakesOnlyPlainNamesOfRegularFilesInsideTheFolder)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    writeFile(folder.filePath(u"offert.pdf"_s), "PDF");
    writeFile(elsewhere.filePath(u"hemlig.pdf"_s), "secret");
    QFile::link(elsewhere.filePath(u"hemlig.pdf"_s), folder.filePath(u"lank.pdf"_s));
    QDir(folder.path()).mkpath(u"mapp"_s);
    writeFile(folder.filePath(u"mapp/inne.pdf"_s), "x");

    struct Case
    {
        QString name;
        bool taken;
    };
    const std::vector<Case> cases = {
        {u"offert.pdf"_s, true},
        {QString(), false},
        {u"."_s, false},
        {u".."_s, false},
        {u"mapp/inne.pdf"_s, false},
        {u"../"_s + QFileInfo(elsewhere.path()).fileName() + u"/hemlig.pdf"_s, false},
        {u"offert.pdf"_s + QChar(u'\0') + u"x"_s, false},
        {u"lank.pdf"_s, false},
        {u"mapp"_s, false},
        {u"saknas.pdf"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto file = BackupSourceFolder::regularFile(folder.path(), c.name);
        EXPECT_EQ(file.has_value(), c.taken);
        if (file) {
            EXPECT_EQ(*file, QFileInfo(folder.filePath(c.name)).canonicalFilePath());
        }
    }
    EXPECT_TRUE(BackupSourceFolder::subfolder(folder.path(), u"mapp"_s).has_value());
    EXPECT_FALSE(BackupSourceFolder::subfolder(folder.path(), u"offert.pdf"_s).has_value());
}
