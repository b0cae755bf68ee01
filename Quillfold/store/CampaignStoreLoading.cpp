// Loading the data file, first content and new campaigns: the parts of CampaignStore that make
// the state it starts from.

#include "store/CampaignStore.h"

#include "foundation/Logging.h"
#include "foundation/SettingsStore.h"
#include "model/CampaignLanguage.h"
#include "model/EmailAddress.h"
#include "platform/AtomicFileWrite.h"
#include "store/DataFile.h"
#include "store/DefaultSenderSetting.h"
#include "store/StoreMigrations.h"
#include "store/UnnamedAttachmentFiles.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QString defaultLanguageCode()
{
    return CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages());
}

} // namespace

void CampaignStore::load()
{
    // Made with its parents, which makes the support folder too. A failure here alone is
    // harmless: the first write makes the folders it needs.
    if (!m_paths.attachmentsDirectory.isEmpty())
        QDir().mkpath(m_paths.attachmentsDirectory);
    // Without a data folder nothing can be read or written, and a data file may be there that we
    // cannot see: saving blind could later write over it once the folder becomes reachable.
    if (m_paths.supportDirectory.isEmpty() || !QDir().mkpath(m_paths.supportDirectory)) {
        takeLoadFailure(PersistenceError{PersistenceError::Kind::folderNotCreated, m_paths.supportDirectory});
        return;
    }
    // A write killed before its rename leaves its temporary file; at start nothing else writes the
    // data file (one instance per folder), so every one of them is stale.
    if (const int removed = removeStaleTemporaryFiles(m_paths.dataFile))
        qCInfo(persistenceLogger()) << "Removed" << removed << "temporary files of interrupted writes";

    if (QFileInfo::exists(m_paths.dataFile)) {
        const DataFile::ReadOutcome read = DataFile::read(m_paths.dataFile);
        if (read.error) {
            preserveUnreadableDataFile();
            takeLoadFailure(*read.error);
            return;
        }
        if (read.identity)
            m_persistence.noteDataFileRead(*read.identity);
        applyLoadedState(read.state);
        queueUnnamedAttachmentCleanup();
    }
    installFirstContent();
    // The writer encodes what was loaded in the background, so that the first save after a
    // change encodes only that change.
    m_persistence.prepareWriter();
}

void CampaignStore::takeLoadFailure(const PersistenceError &error)
{
    m_persistence.setSavesBlockedByLoadFailure(true);
    // Nothing is made in place of what could not be read, now or by a later start of this run.
    m_editor.state().starterCampaignInstalled = true;
    // Looked for after the copy aside, which is among the candidates and fails to decode too.
    m_persistence.setIssue(CampaignPersistenceIssue::loadFailure(
        error.description(), m_backups.newestReadableAutomaticBackup().has_value()));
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

void CampaignStore::applyLoadedState(const CampaignStoredState &state)
{
    using namespace StoreMigrations;
    CampaignStoredState &current = m_editor.state();
    current = state;
    moveRecipientsStepToCompose(current.campaigns);
    // Present but empty stays empty: the user emptied the list, whatever the old set still holds.
    if (!current.suppressionEntries)
        current.suppressionEntries = suppressionEntriesFromAddresses(current.suppressedEmails, m_editor.now());
    addEntryAddresses(current.suppressedEmails, *current.suppressionEntries);
    const bool bodiesChanged = migrateBuiltInMessageBodies(current.campaigns, defaultLanguageCode());
    migrateSenderColumns(current.campaigns, current.contacts, current.contactLists);
    fillCustomFieldNames(current.campaigns);
    pauseInterruptedRuns(current.campaigns);
    announce(StoreChange::resetOfEverything());
    // A replaced body or a filled-in language is written at once; the other migrations reach the
    // file with the next save.
    if (bodiesChanged)
        saveNow();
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
    saveNow();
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
