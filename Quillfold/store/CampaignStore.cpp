/*
 * Wires the store's parts together around one editor that holds the state. The editor calls back
 * to schedule a save and to announce a change, while persistence fetches the state to write
 * through makeStoredState. The suppression list, contact register, backups and resend all work on
 * that same editor. Changes leave as one detailed signal followed by coarser ones per kind of
 * record.
 */
#include "store/CampaignStore.h"

#include "foundation/AsyncEvent.h"
#include "store/StoreFileWriter.h"

namespace kestrelay {

// Supplies a file writer and delegates; both constructors derive their paths from the same folder,
// so writer and store agree on them.
CampaignStore::CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                             const LocalizationBundle &bundle, QObject *parent)
    : CampaignStore(supportDirectory, std::move(userDefaults), clock, bundle,
                    std::make_unique<StoreFileWriter>(StorePaths::inFolder(supportDirectory), clock), parent)
{}

// Members are built in the order the class declares them, not the order listed here. The editor's
// first callback uses m_persistence, so it must not run before that exists.
CampaignStore::CampaignStore(const QString &supportDirectory, std::shared_ptr<SettingsStore> userDefaults, Clock &clock,
                             const LocalizationBundle &bundle, std::unique_ptr<StateWriter> writer, QObject *parent)
    : QObject(parent)
    , m_paths(StorePaths::inFolder(supportDirectory))
    , m_userDefaults(std::move(userDefaults))
    , m_bundle(bundle)
    , m_editor(
          clock, [this](SaveTiming timing) { m_persistence.scheduleSave(timing); },
          [this](const StoreChange &change) { announce(change); })
    , m_persistence(m_paths, clock, std::move(writer), [this] { return makeStoredState(); })
    , m_suppression(m_editor)
    , m_contactRegister(m_editor, *this, m_suppression)
    , m_backups(m_editor, m_persistence, *this)
    , m_resend(m_editor, *this, m_suppression)
    , m_loaded(std::make_shared<AsyncEvent>())
{
    connect(&m_persistence, &StorePersistence::issueChanged, this, &CampaignStore::persistenceIssueChanged);
    connect(&m_persistence, &StorePersistence::healthChanged, this, &CampaignStore::persistenceHealthChanged);
}

CampaignStore::~CampaignStore()
{
    // Done in the destructor's body, while the editor and persistence still exist; members are
    // destroyed after it.
    finishPendingWrites();
}

CampaignStoredState CampaignStore::makeStoredState() const
{
    // Works on a copy, so filling in an absent suppression list affects what is written but not
    // the state in memory.
    CampaignStoredState snapshot = m_editor.state();
    if (!snapshot.suppressionEntries)
        snapshot.suppressionEntries.emplace();
    return snapshot;
}

void CampaignStore::replaceState(const CampaignStoredState &state)
{
    // Replaces everything and announces it, but requests no save here.
    m_editor.state() = state;
    announce(StoreChange::resetOfEverything());
}

void CampaignStore::announce(const StoreChange &change)
{
    using Records = StoreChange::Records;
    // Emitted before the coarse signals, so directly connected listeners get the details first.
    emit changed(change);
    // The selection is shown with the campaigns: one coarse signal for both.
    QList<Records> coarse;
    for (const Records records : change.recordsTouched()) {
        // A change touching both selection and campaigns maps to campaigns twice, and the check
        // below keeps one, so campaignsChanged is emitted once.
        const Records shown = records == Records::selection ? Records::campaigns : records;
        if (!coarse.contains(shown))
            coarse.append(shown);
    }
    for (const Records records : std::as_const(coarse)) {
        switch (records) {
        case Records::campaigns:
        // Selection was already mapped to campaigns above; the case keeps the switch complete.
        case Records::selection:
            emit campaignsChanged();
            break;
        case Records::suppressionList:
            emit suppressionListChanged();
            break;
        case Records::contacts:
            emit contactsChanged();
            break;
        case Records::contactLists:
            emit contactListsChanged();
            break;
        }
    }
}

} // namespace kestrelay
