// Loading the data file, first content and new campaigns: the parts of CampaignStore that make
// the state it starts from.

#include "store/CampaignStore.h"

#include "app/Logging.h"
#include "contacts/EmailAddress.h"
#include "model/CampaignLanguage.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "store/DataFile.h"
#include "store/StoreMigrations.h"
#include "views/settings/DefaultSenderSetting.h"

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

    if (QFileInfo::exists(m_paths.dataFile)) {
        const DataFile::ReadOutcome read = DataFile::read(m_paths.dataFile);
        if (read.error) {
            preserveUnreadableDataFile();
            takeLoadFailure(*read.error);
            return;
        }
        applyLoadedState(read.state);
    }
    installFirstContent();
}

void CampaignStore::takeLoadFailure(const PersistenceError &error)
{
    setSavesBlockedByLoadFailure(true);
    // Nothing is made in place of what could not be read, now or by a later start of this run.
    m_state.starterCampaignInstalled = true;
    // Looked for after the copy aside, which is among the candidates and fails to decode too.
    setPersistenceIssue(
        CampaignPersistenceIssue::loadFailure(error.description(), newestReadableAutomaticBackup().has_value()));
    qCCritical(persistenceLogger()).noquote().nospace()
        << "Campaign data could not be loaded (" << toString(error.kind) << "): " << privateValue(error.detail);
}

void CampaignStore::preserveUnreadableDataFile()
{
    DataFile::preserveUnreadable(m_paths, m_clock.now());
}

void CampaignStore::applyLoadedState(const CampaignStoredState &state)
{
    using namespace StoreMigrations;
    m_state = state;
    moveRecipientsStepToCompose(m_state.campaigns);
    // Present but empty stays empty: the user emptied the list, whatever the old set still holds.
    if (!m_state.suppressionEntries)
        m_state.suppressionEntries = suppressionEntriesFromAddresses(m_state.suppressedEmails, m_clock.now());
    addEntryAddresses(m_state.suppressedEmails, *m_state.suppressionEntries);
    const bool bodiesChanged = migrateBuiltInMessageBodies(m_state.campaigns, defaultLanguageCode());
    migrateSenderColumns(m_state.campaigns, m_state.contacts, m_state.contactLists);
    fillCustomFieldNames(m_state.campaigns);
    pauseInterruptedRuns(m_state.campaigns);
    emit campaignsChanged();
    emit suppressionListChanged();
    // A replaced body or a filled-in language is written at once; the other migrations reach the
    // file with the next save.
    if (bodiesChanged)
        saveNow();
}

void CampaignStore::installFirstContent()
{
    if (!m_state.starterCampaignInstalled) {
        const Campaign starter = withDefaultSender(
            Campaign::makeStarterExample(defaultLanguageCode(), MailTextStyle::defaultStyle(*m_userDefaults)));
        m_state.campaigns.prepend(starter);
        m_state.starterCampaignInstalled = true;
        m_state.selectedCampaignID = starter.id;
    } else if (m_state.campaigns.isEmpty()) {
        const Campaign first = withDefaultSender(
            Campaign::makeNew(1, defaultLanguageCode(), MailTextStyle::defaultStyle(*m_userDefaults)));
        m_state.campaigns = {first};
        m_state.selectedCampaignID = first.id;
    } else {
        const auto selected = m_state.selectedCampaignID;
        if (!selected || campaignIndex(*selected) < 0) {
            // A selection alone is not worth a write; it reaches the file with the next save.
            m_state.selectedCampaignID = m_state.campaigns.constFirst().id;
            emit campaignsChanged();
        }
        return;
    }
    emit campaignsChanged();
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

void CampaignStore::createCampaign()
{
    // Numbered after the count, not after the titles: after deletions a number may come again.
    const qint64 number = m_state.campaigns.size() + 1;
    const Campaign campaign = withDefaultSender(
        Campaign::makeNew(number, defaultLanguageCode(), MailTextStyle::defaultStyle(*m_userDefaults)));
    insertFirstAndSelect(campaign);
}

void CampaignStore::insertFirstAndSelect(const Campaign &campaign)
{
    m_state.campaigns.prepend(campaign);
    m_state.selectedCampaignID = campaign.id;
    scheduleSave(SaveTiming::immediate);
    emit campaignsChanged();
}

} // namespace kestrelay
