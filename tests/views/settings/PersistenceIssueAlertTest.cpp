/*
 * Checks which buttons a storage problem offers and that the alert showing it carries them out.
 * The first tests ask for the buttons directly; the others start a real store over a broken data
 * file and let `StoreHealth` pass its issue to the alert. Pressing a button closes the alert and
 * queues its action, which may restore a backup, reveal the file or dismiss the issue. A restore,
 * whether it works or fails, sets a new issue on the store, and that brings up a new alert. Tests
 * therefore look up the alert and its buttons again after each press.
 */
#include "views/settings/PersistenceIssueAlert.h"
#include "store/CampaignPersistenceIssue.h"
#include "store/StoreHealth.h"
#include "support/InterfaceTable.h"
#include "support/RecordBuilders.h"
#include "support/RecordingFileRevealer.h"
#include "support/StoreFixture.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::test;
using namespace Qt::StringLiterals;

namespace {

using Action = PersistenceIssueAction;
using Kind = CampaignPersistenceIssue::Kind;

// These are the titles when no interface table is loaded, which is why the reveal button says
// Finder here and names another file manager in the table test.
const QString restoreTitle = u"Återställ senaste backup"_s;
const QString revealTitle = u"Visa data i Finder"_s;
const QString closeTitle = u"Stäng"_s;

TEST(PersistenceIssueActionsTest, OnlyAFailedLoadWithABackupOffersTheRestoreAndThenNoButtonOnlyCloses)
{
    // The last field marks the button that only closes. Neither button of this pair has it, so an
    // alert built from them has no escape button.
    const std::array<PersistenceIssueButton, 2> restoreOrReveal{
        PersistenceIssueButton{Action::restoreNewestBackup, restoreTitle, false},
        PersistenceIssueButton{Action::revealDataFile, revealTitle, false}};
    const std::array<PersistenceIssueButton, 2> revealOrClose{
        PersistenceIssueButton{Action::revealDataFile, revealTitle, false},
        PersistenceIssueButton{Action::close, closeTitle, true}};
    struct Case
    {
        const char *name;
        Kind kind;
        bool backup;
        std::array<PersistenceIssueButton, 2> expected;
    };
    // Restore needs both a failed load and a backup. A backup alone is not enough: a failed save
    // and a finished recovery have one in their cases and still get reveal and close.
    const Case cases[] = {
        {"load with a backup", Kind::load, true, restoreOrReveal},
        {"load without a backup", Kind::load, false, revealOrClose},
        {"save with a backup", Kind::save, true, revealOrClose},
        {"save without a backup", Kind::save, false, revealOrClose},
        {"recovered", Kind::recovered, true, revealOrClose},
        {"recovered, no backup said", Kind::recovered, false, revealOrClose},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CampaignPersistenceIssue issue{QUuid::createUuid(), c.kind, u"Titel"_s, u"Text"_s, c.backup};
        // Compares the whole pair, so the order counts as well as the titles and the close mark.
        EXPECT_EQ(PersistenceIssueActions::buttons(issue), c.expected);
    }
}

// Finder is macOS's; this desktop's tables name the file manager, in Swedish as in English.
TEST(PersistenceIssueActionsTest, TheRevealButtonNamesThisDesktopsFileManager)
{
    const CampaignPersistenceIssue issue{QUuid::createUuid(), Kind::save, u"Titel"_s, u"Text"_s, false};
    for (const auto &[language, title] :
         {std::pair{u"sv"_s, u"Visa data i filhanteraren"_s}, std::pair{u"en"_s, u"Show Data in Files"_s}}) {
        SCOPED_TRACE(language.toStdString());
        // Used just through its lifetime: the title has to be looked up while this table exists,
        // and the next round brings its own.
        const InterfaceTable table(language);
        EXPECT_EQ(PersistenceIssueActions::buttons(issue).at(0).title, title);
    }
}

// A store started over a damaged data file in a window that shows its alert; the revealer records
// what it is asked to show.
class PersistenceIssueAlertTest : public StoreFixture
{
protected:
    struct Backup
    {
        QString name;
        QByteArray bytes;
        int secondsAgo;
    };

    // Puts the files in place first and then loads a new store over them, since the issue arises
    // during loading. A failed ASSERT in here ends this helper and not the test, so the tests
    // check `alert()` themselves before using it.
    void startOverDamagedFile(const QList<Backup> &backups)
    {
        const StorePaths paths = m_store->paths();
        ASSERT_TRUE(QDir().mkpath(paths.backupsDirectory));
        for (const Backup &backup : backups) {
            const QString path = QDir(paths.backupsDirectory).filePath(backup.name);
            writeFile(path, backup.bytes);
            // Sets the file's age explicitly, as files written in quick succession would otherwise
            // have nearly the same modification time.
            setModifiedSecondsAgo(path, backup.secondsAgo);
        }
        // JSON cut off in the middle of an array, so the file exists but cannot be parsed.
        writeFile(paths.dataFile, "{\"campaigns\": [");
        m_store = loadStore();
        ASSERT_TRUE(m_store->savesBlockedByLoadFailure());
        m_window.resize(700, 500);
        m_window.show();
        // Must come after `m_store` has been replaced, because it takes a reference to the store
        // that holds the issue.
        m_health = std::make_unique<StoreHealth>(*m_store);
        m_alerts = std::make_unique<PersistenceIssueAlert>(*m_health, m_revealer, &m_window);
        // The issue was set before anyone was listening, so `follow` has to show an issue that is
        // already there. The alert exists when it returns.
        m_alerts->follow();
    }
    QMessageBox *alert() const { return m_alerts->alert(); }
    QPushButton *button(const QString &name) const
    {
        // Null both when no alert is shown and when the alert lacks that button.
        return alert() ? alert()->findChild<QPushButton *>(name) : nullptr;
    }
    // The alert's buttons, left to right as the user reads them: the titles in the order added.
    QStringList buttonTitles() const
    {
        QStringList titles;
        if (alert()) {
            for (QAbstractButton *b : alert()->buttons())
                titles.append(b->text());
        }
        return titles;
    }
    // Presses a button of the alert and lets its action, queued behind the closing, run.
    void press(const QString &name)
    {
        QPushButton *pressed = button(name);
        ASSERT_NE(pressed, nullptr) << name.toStdString();
        pressed->click();
        QCoreApplication::processEvents();
    }
    // The restore runs on the store's writer thread, under the busy cursor, which goes when it has
    // ended.
    void pressRestore()
    {
        press(u"persistence-issue-restore"_s);
        // The wait works because `press` has already run the queued action that sets the busy
        // cursor; without that, the cursor would be null at once and the wait would end before the
        // restore had begun.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 10000));
    }

    QWidget m_window;
    RecordingFileRevealer m_revealer;
    std::unique_ptr<StoreHealth> m_health;
    // Declared last and so destroyed first, while the window, the revealer and the store health it
    // refers to still exist.
    std::unique_ptr<PersistenceIssueAlert> m_alerts;
};

TEST_F(PersistenceIssueAlertTest, RestoreSkipsADamagedNewestBackupAndTheRestoredNoticeFollowsAsANewAlert)
{
    // The newest backup, 60 seconds old, is cut off. The restore must pass over it and take the
    // one from 1800 seconds ago, titled "second", and not go back as far as the oldest.
    startOverDamagedFile({
        {u"campaigns-2026-01-01T10-00-00Z.json"_s, sampleState(u"oldest"_s).encoded(), 3600},
        {u"campaigns-2026-01-01T11-00-00Z.json"_s, sampleState(u"second"_s).encoded(), 1800},
        {u"campaigns-2026-01-01T11-30-00Z.json"_s, "{\"campaigns\": [{", 60},
    });
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->text(), u"Lokala data kunde inte läsas"_s);
    EXPECT_EQ(alert()->informativeText(), m_store->persistenceIssue()->message);
    EXPECT_EQ(buttonTitles(), (QStringList{restoreTitle, revealTitle}));
    EXPECT_EQ(alert()->defaultButton(), button(u"persistence-issue-restore"_s));
    EXPECT_EQ(alert()->escapeButton(), nullptr) << "no button only closes it";
    // Kept to show afterwards that the notice is a new issue and not the old one with its text
    // changed.
    const QUuid loadIssue = m_store->persistenceIssue()->id;
    m_clock.advance(5);

    pressRestore();

    ASSERT_EQ(m_store->campaigns().size(), 1);
    EXPECT_EQ(m_store->campaigns().first().title, u"second"_s);
    // A good restore also lifts the block on saving that the failed load had put in place.
    EXPECT_FALSE(m_store->savesBlockedByLoadFailure());
    ASSERT_TRUE(m_store->persistenceIssue());
    EXPECT_NE(m_store->persistenceIssue()->id, loadIssue);
    EXPECT_EQ(m_store->persistenceIssue()->kind, Kind::recovered);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->text(), u"Backupen återställdes"_s);
    EXPECT_EQ(buttonTitles(), (QStringList{revealTitle, closeTitle}));
    EXPECT_EQ(alert()->escapeButton(), button(u"persistence-issue-close"_s));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor ends with the restore";
    EXPECT_TRUE(m_revealer.revealed.isEmpty());

    press(u"persistence-issue-close"_s);
    // Closing dismisses the issue in the store as well, so the same notice does not remain set
    // behind a closed alert.
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(m_store->persistenceIssue());
}

TEST_F(PersistenceIssueAlertTest, WithNoUsableBackupLeftTheRestoreFailureIsANewAlertThatOffersNoRestore)
{
    const QString backup = u"campaigns-2026-01-01T10-00-00Z.json"_s;
    startOverDamagedFile({{backup, sampleState(u"older"_s).encoded(), 3600}});
    ASSERT_TRUE(button(u"persistence-issue-restore"_s));
    // The backup the issue counted on is damaged before the user presses restore.
    writeFile(QDir(m_store->paths().backupsDirectory).filePath(backup), "{");

    // The issue still says that there is a backup, since it was made while the file was whole. The
    // restore finds the file broken only now, when it reads it.
    pressRestore();

    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->text(), u"Backupen kunde inte återställas"_s);
    EXPECT_EQ(alert()->informativeText(), u"Det finns ingen automatisk backup att återställa."_s);
    EXPECT_EQ(buttonTitles(), (QStringList{revealTitle, closeTitle}));
    // The failed restore is reported with the same kind as a failed load, so it is the cleared
    // backup flag that takes the restore button away.
    EXPECT_EQ(m_store->persistenceIssue()->kind, Kind::load);
    EXPECT_FALSE(m_store->persistenceIssue()->automaticBackupAvailable);
    // Nothing changed: the store is as empty as the failed load left it, and saves stay blocked.
    EXPECT_TRUE(m_store->savesBlockedByLoadFailure());
    EXPECT_TRUE(m_store->campaigns().isEmpty());
}

TEST_F(PersistenceIssueAlertTest, RevealShowsTheDataFileItselfAndClosesTheAlert)
{
    // With no backups at all, the load issue offers reveal and close from the start.
    startOverDamagedFile({});
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(buttonTitles(), (QStringList{revealTitle, closeTitle}));

    press(u"persistence-issue-reveal"_s);

    // The path must be that of the damaged file itself and not its folder, so that the user sees
    // the file in question.
    EXPECT_EQ(m_revealer.revealed, QStringList{m_store->paths().dataFile});
    EXPECT_EQ(QFileInfo(m_revealer.revealed.value(0)).fileName(), u"campaigns.json"_s);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(m_store->persistenceIssue());
}

TEST_F(PersistenceIssueAlertTest, ANewIssueReplacesTheAlertAndTheOldOnesClosingLeavesItSet)
{
    startOverDamagedFile({{u"campaigns-2026-01-01T10-00-00Z.json"_s, sampleState(u"older"_s).encoded(), 3600}});
    // A `QPointer` becomes null when the alert is deleted, so the check below holds whether the
    // old alert is already deleted or just hidden.
    QPointer<QMessageBox> first = alert();
    ASSERT_TRUE(first);

    // Raised by the store and not by a button, so the first alert is still open when its issue is
    // replaced.
    m_store->reportRestoreFailure(u"Disken är full."_s);
    QCoreApplication::processEvents();

    // The first alert had no cancel button, and is gone all the same.
    EXPECT_TRUE(!first || !first->isVisible());
    ASSERT_NE(alert(), nullptr);
    EXPECT_NE(alert(), first.data());
    EXPECT_EQ(alert()->text(), u"Backupen kunde inte återställas"_s);
    EXPECT_EQ(alert()->informativeText(), u"Disken är full."_s);
    // The closing of the first alert must dismiss its own issue at most. Had it cleared whatever
    // was set, the new issue would be gone here.
    ASSERT_TRUE(m_store->persistenceIssue());
    EXPECT_EQ(m_store->persistenceIssue()->message, u"Disken är full."_s);

    // Escape is "Stäng": it closes and dismisses, and acts on nothing.
    QTest::keyClick(alert(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(m_store->persistenceIssue());
    EXPECT_TRUE(m_revealer.revealed.isEmpty());
}

} // namespace
