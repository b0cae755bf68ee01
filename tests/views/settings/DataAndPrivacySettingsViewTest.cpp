/*
 * Exercises export, restore and the data counts of the privacy pane against a real store in a
 * temporary folder. The fixture scripts the folder chooser: each request records its title and
 * takes the next answer, so a test fills the answers before it triggers an action. Export and a
 * successful restore finish asynchronously and report through the operation message. A restore
 * goes through a confirmation alert first, and a failure shows in an error alert. The clock and
 * the zone are fixed, which makes the name of the backup folder predictable.
 */
#include "views/settings/DataAndPrivacySettingsView.h"
#include "app/AppServices.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/CampaignBackupError.h"
#include "store/CampaignStore.h"
#include "store/ContactLibraryDocument.h"
#include "store/StoreHealth.h"
#include "support/FinishTask.h"
#include "support/RecordingFileRevealer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

// 2026-03-05 14:07 in Stockholm.
const Timestamp exportTime = Timestamp::fromUnixSeconds(1772716020);
// The time is local to the zone given to the pane: the moment is 13:07 in UTC and 14.07 in
// Stockholm. A dot separates hours and minutes.
const QString backupName = u"Kestrelay Backup 2026-03-05 14.07.kestrelaybackup"_s;

// The application's real store in a temporary folder on a clock at the export time, and the pane
// over it with a folder chooser that answers what the test scripts.
class DataAndPrivacySettingsViewTest : public ::testing::Test
{
protected:
    // The services come first because the pane takes its health and library from them. Both are
    // built in the body, after the in-class initialisers have set up the folder, settings and
    // clock.
    DataAndPrivacySettingsViewTest()
    {
        services = std::make_unique<AppServices>(QDir(dir.path()).filePath(u"Kestrelay"_s), settings, clock);
        pane = std::make_unique<DataAndPrivacySettingsView>(DataAndPrivacySettingsView::Inputs{
            .health = services->storeHealth(),
            .library = services->contactLibrary(),
            .revealer = revealer,
            .clock = clock,
            .chooseFolder =
                [this](QWidget *, const DataAndPrivacySettingsView::FolderRequest &request) {
                    requests.append(request.title);
                    // An exhausted script answers like a cancelled dialog, so an unexpected extra
                    // request shows up in the titles and does not crash.
                    return answers.isEmpty() ? std::nullopt : answers.takeFirst();
                },
            .zone = QTimeZone("Europe/Stockholm")});
        pane->show();
    }

    CampaignStore &store() const { return services->store(); }
    // Creates the folder as well as naming it, so the path returned can be chosen at once.
    QString folder(const QString &name) const
    {
        const QString path = QDir(dir.path()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
    // Gives an empty text when no error alert is open.
    QString errorText() const { return pane->errorAlert() ? pane->errorAlert()->informativeText() : QString(); }

    // Declared first because the settings path is built from it. Members are destroyed in reverse
    // order, so the pane goes first, then the services, and the folder is removed last, when
    // nothing uses its files any more.
    QTemporaryDir dir;
    VirtualClock clock{exportTime};
    std::shared_ptr<SettingsStore> settings = SettingsStore::atPath(QDir(dir.path()).filePath(u"settings.ini"_s));
    std::unique_ptr<AppServices> services;
    RecordingFileRevealer revealer;
    QList<std::optional<QString>> answers;
    QStringList requests;
    std::unique_ptr<DataAndPrivacySettingsView> pane;
};

} // namespace

TEST_F(DataAndPrivacySettingsViewTest, ExportWritesANamedBackupFolderIntoTheChosenFolder)
{
    EXPECT_EQ(pane->backupFolderName(), backupName);
    const QString target = folder(u"Säkerhet"_s);
    answers = {target};
    // Goes through the real button, while later tests call exportBackup directly and wait for its
    // task.
    pane->findChild<QPushButton *>(u"data-privacy-export"_s)->click();
    // The export is awaited: the success line comes once the writer thread has copied the data.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->operationMessage().isEmpty(); }, 10000));
    // Comparing the whole list also proves that the chooser was opened exactly once.
    EXPECT_EQ(requests, QStringList{u"Välj var backupen ska sparas"_s});
    EXPECT_TRUE(QFile::exists(QDir(target).filePath(backupName + u"/campaigns.json"_s)));
    EXPECT_EQ(pane->operationMessage(), u"Backupen sparades som "_s + backupName + u"."_s);
    EXPECT_FALSE(pane->errorAlert());
}

TEST_F(DataAndPrivacySettingsViewTest, CancellingEitherChoiceChangesNothing)
{
    // One empty answer for the export and one for the restore. The titles checked below show that
    // both dialogs were really reached.
    answers = {std::nullopt, std::nullopt};
    finishTask(pane->exportBackup());
    pane->chooseRestore();
    EXPECT_EQ(requests, (QStringList{u"Välj var backupen ska sparas"_s, u"Välj Kestrelay-backup"_s}));
    EXPECT_TRUE(pane->operationMessage().isEmpty());
    EXPECT_FALSE(pane->restoreAlert());
    EXPECT_FALSE(pane->errorAlert());
    EXPECT_TRUE(QDir(dir.path()).entryList({u"*.kestrelaybackup"_s}, QDir::Dirs).isEmpty());
}

TEST_F(DataAndPrivacySettingsViewTest, AFolderWithoutDataIsRefusedAndTheSuccessLineStays)
{
    // A successful export comes first so that there is a success line which the refused restore
    // could wrongly clear.
    answers = {folder(u"Backups"_s)};
    finishTask(pane->exportBackup());
    const QString success = pane->operationMessage();
    ASSERT_FALSE(success.isEmpty());
    const qsizetype campaigns = store().campaigns().size();

    // The folder has the backup suffix but no content. The confirmation still opens, so the
    // content is judged after the user confirms.
    answers = {folder(u"Tom.kestrelaybackup"_s)};
    pane->chooseRestore();
    ASSERT_TRUE(pane->restoreAlert());
    EXPECT_EQ(pane->restoreAlert()->text(), u"Återställa Kestrelay-backup?"_s);
    // The folder name is wrapped in the Unicode isolates U+2068 and U+2069, which keep a name in
    // right-to-left script from reordering the sentence around it.
    EXPECT_EQ(
        pane->restoreAlert()->informativeText(),
        u"Nuvarande kontakter och utskick ersätts av innehållet i “\u2068Tom.kestrelaybackup\u2069”. En automatisk backup "
        u"av nuvarande data skapas först."_s);
    pane->restoreAlert()->findChild<QPushButton *>(u"data-privacy-restore-confirm"_s)->click();

    // Checked straight after the click without waiting, so this refusal has to be reported before
    // the click returns.
    EXPECT_FALSE(pane->restoreAlert());
    EXPECT_EQ(pane->errorAlert()->text(), u"Backupen kunde inte hanteras"_s);
    EXPECT_EQ(errorText(), CampaignBackupError(CampaignBackupError::Kind::invalidBackup).description());
    EXPECT_EQ(pane->operationMessage(), success);
    EXPECT_EQ(store().campaigns().size(), campaigns);
}

TEST_F(DataAndPrivacySettingsViewTest, ARestoredBackupReplacesTheDataAfterConfirmation)
{
    const QString target = folder(u"Backups"_s);
    answers = {target};
    finishTask(pane->exportBackup());
    const qsizetype campaigns = store().campaigns().size();
    // Added after the export, so the store and the backup differ by one campaign. The count then
    // tells whether a restore took place: one more means untouched, the old number means restored.
    store().createCampaign();
    ASSERT_EQ(store().campaigns().size(), campaigns + 1);

    // The clock stands still, so the export just made has the fixed backup name.
    answers = {QDir(target).filePath(backupName)};
    pane->chooseRestore();
    ASSERT_TRUE(pane->restoreAlert());
    pane->restoreAlert()->findChild<QPushButton *>(u"data-privacy-restore-cancel"_s)->click();
    EXPECT_EQ(store().campaigns().size(), campaigns + 1);

    // Confirmed, the restore is awaited: the backup is read and put in place on the store's writer
    // thread while the window goes on painting.
    answers = {QDir(target).filePath(backupName)};
    pane->chooseRestore();
    ASSERT_TRUE(pane->restoreAlert());
    pane->restoreAlert()->findChild<QPushButton *>(u"data-privacy-restore-confirm"_s)->click();
    // Waits for the exact text. The message already holds the export's success line, so waiting
    // for any text would end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->operationMessage() == u"Backupen återställdes."_s; }, 10000));
    EXPECT_EQ(store().campaigns().size(), campaigns);
    EXPECT_EQ(pane->operationMessage(), u"Backupen återställdes."_s);
    EXPECT_FALSE(pane->errorAlert());
}

TEST_F(DataAndPrivacySettingsViewTest, CountsArePlainDigitsThatFollowTheStore)
{
    // Looks the label up anew on each call, so the checks after the store changes read the current
    // text.
    const auto text = [this](const char *name) { return pane->countLabel(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("data-privacy-suppressed-count"), u"0"_s);
    EXPECT_EQ(text("data-privacy-contacts-count"), u"0"_s);
    EXPECT_EQ(text("data-privacy-lists-count"), u"0"_s);
    store().contactRegister().createContactList(u"Kunder"_s);
    store().suppression().add({u"a@example.se"_s, u"b@example.se"_s}, SuppressionReason::manual);
    // The pane was opened before these changes and is not reopened, so its labels must follow the
    // store by themselves.
    EXPECT_EQ(text("data-privacy-suppressed-count"), u"2"_s);
    EXPECT_EQ(text("data-privacy-lists-count"), u"1"_s);

    pane->revealData();
    // The file revealed is the store's own data file, and it is revealed once.
    EXPECT_EQ(revealer.revealed, QStringList{store().paths().dataFile});
}
