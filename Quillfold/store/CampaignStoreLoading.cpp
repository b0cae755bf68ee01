// Loading the data file, first content and new campaigns: the parts of CampaignStore that make
// the state it starts from.

#include "store/CampaignStore.h"

#include "foundation/AsyncEvent.h"
#include "foundation/Logging.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "model/EmailAddress.h"
#include "platform/AtomicFileWrite.h"
#include "store/BackupFolder.h"
#include "store/DataFile.h"
#include "store/DefaultSenderSetting.h"
#include "store/OutcomeJournal.h"
#include "store/StateWriter.h"
#include "store/StoreMigrations.h"
#include "store/UnnamedAttachmentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QString defaultLanguageCode()
{
    return CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages());
}

// The system's own words for what a load threw, as a file error's text is given.
QString thrownText(const std::exception_ptr &thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const std::exception &exception) {
        return QString::fromLocal8Bit(exception.what());
    } catch (...) {
        return u"unknown exception"_s;
    }
}

} // namespace

// What the writer thread found in the data folder: a state read and brought up to date, nothing
// (a fresh start), or why the data could not be loaded.
struct CampaignStore::LoadOutcome
{
    std::optional<LoadedState> loaded;
    std::optional<PersistenceError> failure;
    bool automaticBackupAvailable = false;

    // A load that threw, without looking for a backup (that may be what throws).
    static LoadOutcome thrown(const std::exception_ptr &thrown)
    {
        LoadOutcome outcome;
        outcome.failure = PersistenceError{PersistenceError::Kind::fileNotReadable, thrownText(thrown)};
        return outcome;
    }
};

CampaignStore::LoadOutcome CampaignStore::failedLoad(const StorePaths &paths, PersistenceError error)
{
    LoadOutcome outcome;
    outcome.failure = std::move(error);
    // Looked for after any copy aside, which is among the candidates and fails to decode too.
    outcome.automaticBackupAvailable = BackupFolder::newestReadableFile(paths.backupsDirectory).has_value();
    return outcome;
}

CampaignStore::LoadOutcome CampaignStore::thrownLoad(const StorePaths &paths, Timestamp now,
                                                     const std::exception_ptr &thrown)
{
    // Whatever threw (memory running out on a huge file, a fault of ours in decoding or bringing
    // the data up to date), the file may hold the user's data intact: it is kept aside as an
    // unreadable one is, so that restoring a backup cannot take it away.
    try {
        if (QFileInfo::exists(paths.dataFile))
            DataFile::preserveUnreadable(paths, now);
        return failedLoad(paths, PersistenceError{PersistenceError::Kind::fileNotReadable, thrownText(thrown)});
    } catch (...) {
        return LoadOutcome::thrown(thrown);
    }
}

CampaignStore::LoadOutcome CampaignStore::readDataFolder(const StorePaths &paths, Timestamp now,
                                                         const QString &languageCode, StateWriter &writer)
{
    const auto fail = [&](PersistenceError error) { return failedLoad(paths, std::move(error)); };
    // Made with its parents, which makes the support folder too. A failure here alone is
    // harmless: the first write makes the folders it needs.
    if (!paths.attachmentsDirectory.isEmpty())
        QDir().mkpath(paths.attachmentsDirectory);
    // Without a data folder nothing can be read or written, and a data file may be there that we
    // cannot see: saving blind could later write over it once the folder becomes reachable.
    if (paths.supportDirectory.isEmpty() || !QDir().mkpath(paths.supportDirectory))
        return fail(PersistenceError{PersistenceError::Kind::folderNotCreated, paths.supportDirectory});
    // A write killed before its rename leaves its temporary file; at start nothing else writes the
    // data file (one instance per folder), so every one of them is stale.
    if (const int removed = removeStaleTemporaryFiles(paths.dataFile))
        qCInfo(persistenceLogger()) << "Removed" << removed << "temporary files of interrupted writes";
    LoadOutcome outcome;
    if (!QFileInfo::exists(paths.dataFile))
        return outcome;

    DataFile::ReadOutcome read = DataFile::read(paths.dataFile);
    if (read.error) {
        DataFile::preserveUnreadable(paths, now);
        return fail(*read.error);
    }
    if (read.identity)
        writer.noteDataFileRead(*read.identity);
    // Outcomes a run recorded after the last write of the file, before the process ended; written
    // into the file at once, which ends the journal.
    const bool journaled = OutcomeJournal::applyBeside(read.state, paths.dataFile) > 0;
    outcome.loaded = migrated(std::move(read.state), now, languageCode);
    outcome.loaded->bodiesChanged = outcome.loaded->bodiesChanged || journaled;
    return outcome;
}

void CampaignStore::load()
{
    startLoading();
    waitUntilLoaded();
    // What the first content handed to the writer is written before returning.
    waitForQueuedWrites();
}

void CampaignStore::waitUntilLoaded()
{
    if (!m_loading)
        return;
    // The outcome is taken here rather than through the event loop.
    m_loadJob.waitForFinished();
    finishLoading();
}

void CampaignStore::startLoading()
{
    if (m_loading)
        return;
    m_loading = true;
    m_loaded = std::make_shared<AsyncEvent>();
    m_persistence.setLoading(true);
    // Taken here: the clock and the user's languages belong to the GUI thread.
    const Timestamp now = m_editor.now();
    const QString languageCode = defaultLanguageCode();
    m_loadOutcome = std::make_shared<LoadOutcome>();
    m_loadJob =
        m_persistence.runOnWriter([paths = m_paths, now, languageCode, outcome = m_loadOutcome](StateWriter &writer) {
            try {
                *outcome = readDataFolder(paths, now, languageCode, writer);
            } catch (...) {
                *outcome = thrownLoad(paths, now, std::current_exception());
            }
        });
    auto *watcher = new QFutureWatcher<std::exception_ptr>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, outcome = m_loadOutcome] {
        watcher->deleteLater();
        // A load taken by waitUntilLoaded() is over; its news must not end a later one early.
        if (outcome == m_loadOutcome)
            finishLoading();
    });
    watcher->setFuture(m_loadJob);
}

QCoro::Task<> CampaignStore::untilLoaded()
{
    const std::shared_ptr<AsyncEvent> loaded = m_loaded;
    if (m_loading)
        co_await *loaded;
}

void CampaignStore::finishLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    // Waits for the job when it is still running, so the outcome is complete.
    const std::exception_ptr failure = m_loadJob.result();
    LoadOutcome outcome = std::move(*m_loadOutcome);
    m_loadOutcome.reset();
    // Thrown past the writer's own catch (even its report of a failure failed): still a load
    // that failed, never an end of the program at start.
    if (failure)
        outcome = LoadOutcome::thrown(failure);
    // From here on saves go through (unless the load failed): what follows may ask for one.
    m_persistence.setLoading(false);
    if (outcome.failure) {
        takeLoadFailure(*outcome.failure, outcome.automaticBackupAvailable);
    } else {
        if (outcome.loaded) {
            installLoadedState(*outcome.loaded, false);
            queueUnnamedAttachmentCleanup();
        }
        installFirstContent();
        // The writer encodes what was loaded in the background, so that the first save after a
        // change encodes only that change.
        m_persistence.prepareWriter();
    }
    // Kept here: a waiter resumed by it may start another load, which replaces the member.
    const std::shared_ptr<AsyncEvent> loaded = m_loaded;
    emit loadingFinished();
    loaded->set();
}

void CampaignStore::takeLoadFailure(const PersistenceError &error, bool automaticBackupAvailable)
{
    m_persistence.setSavesBlockedByLoadFailure(true);
    // Nothing is made in place of what could not be read, now or by a later start of this run.
    m_editor.state().starterCampaignInstalled = true;
    m_persistence.setIssue(CampaignPersistenceIssue::loadFailure(error.description(), automaticBackupAvailable));
    qCCritical(persistenceLogger()).noquote().nospace()
        << "Campaign data could not be loaded (" << toString(error.kind) << "): " << privateValue(error.detail);
}

void CampaignStore::queueUnnamedAttachmentCleanup()
{
    // The loaded state as it is, handed over as a value: the writer never reads the GUI thread's.
    m_persistence.queueBetweenWrites([paths = m_paths, state = m_editor.state()](StateWriter &) {
        UnnamedAttachmentFiles::remove(paths, state, UnnamedAttachmentFiles::processStart());
    });
}

void CampaignStore::preserveUnreadableDataFile()
{
    DataFile::preserveUnreadable(m_paths, m_editor.now());
}

CampaignStore::LoadedState CampaignStore::migrated(CampaignStoredState state, Timestamp now,
                                                   const QString &languageCode)
{
    using namespace StoreMigrations;
    moveRecipientsStepToCompose(state.campaigns);
    // Present but empty stays empty: the user emptied the list, whatever the old set still holds.
    if (!state.suppressionEntries)
        state.suppressionEntries = suppressionEntriesFromAddresses(state.suppressedEmails, now);
    addEntryAddresses(state.suppressedEmails, *state.suppressionEntries);
    const bool bodiesChanged = migrateBuiltInMessageBodies(state.campaigns, languageCode);
    migrateSenderColumns(state.campaigns, state.contacts, state.contactLists);
    fillCustomFieldNames(state.campaigns);
    pauseInterruptedRuns(state.campaigns);
    return LoadedState{std::move(state), bodiesChanged};
}

void CampaignStore::applyLoadedState(const CampaignStoredState &state)
{
    installLoadedState(migrated(state, m_editor.now(), defaultLanguageCode()), true);
}

void CampaignStore::installLoadedState(const LoadedState &loaded, bool waitForWrite)
{
    m_editor.state() = loaded.state;
    announce(StoreChange::resetOfEverything());
    // A replaced body or a filled-in language is written at once; the other migrations reach the
    // file with the next save.
    if (!loaded.bodiesChanged)
        return;
    if (waitForWrite)
        saveNow();
    else
        m_persistence.saveAtOnce();
}

void CampaignStore::installFirstContent()
{
    using Records = StoreChange::Records;
    using Kind = StoreChange::Kind;
    CampaignStoredState &state = m_editor.state();
    Campaign first;
    if (!state.starterCampaignInstalled) {
        first = withDefaultSender(starterExample(defaultLanguageCode()));
        state.starterCampaignInstalled = true;
    } else if (state.campaigns.isEmpty()) {
        first = withDefaultSender(newCampaign(1, defaultLanguageCode()));
    } else {
        const auto selected = state.selectedCampaignID;
        if (!selected || m_editor.campaignIndex(*selected) < 0) {
            // A selection alone is not worth a write; it reaches the file with the next save.
            state.selectedCampaignID = state.campaigns.constFirst().id;
            m_editor.announce(StoreChange(Records::selection, Kind::edited, {*state.selectedCampaignID}));
        }
        return;
    }
    state.campaigns.prepend(first);
    state.selectedCampaignID = first.id;
    m_editor.announce(
        StoreChange(Records::campaigns, Kind::inserted, {first.id}).also(Records::selection, Kind::edited, {first.id}));
    // Handed over at once without waiting: the writer's queue keeps it behind nothing else.
    m_persistence.saveAtOnce();
}

Campaign CampaignStore::withDefaultSender(Campaign campaign) const
{
    const QString sender = storedDefaultSenderAddress(*m_userDefaults);
    if (isValidEmailAddress(sender)) {
        campaign.senderAddress = sender;
        campaign.senderPlan = QList<CampaignSender>{CampaignSender{sender}};
    }
    return campaign;
}

Campaign CampaignStore::newNumberedCampaign() const
{
    // Numbered after the count, not after the titles: after deletions a number may come again.
    const qint64 number = campaigns().size() + 1;
    return withDefaultSender(newCampaign(number, defaultLanguageCode()));
}

Campaign CampaignStore::newCampaign(qint64 number, const QString &languageCode) const
{
    return Campaign::makeNew(number, languageCode, MailTextStyle::defaultStyle(*m_userDefaults), m_editor.now(),
                             m_bundle);
}

Campaign CampaignStore::starterExample(const QString &languageCode) const
{
    return Campaign::makeStarterExample(languageCode, MailTextStyle::defaultStyle(*m_userDefaults), m_editor.now(),
                                        m_bundle);
}

void CampaignStore::createCampaign()
{
    m_editor.insertFirstAndSelect(newNumberedCampaign());
}

} // namespace kestrelay
