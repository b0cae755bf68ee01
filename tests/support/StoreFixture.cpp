/*
 * Wires a CampaignStore to a temporary folder, a virtual clock and a recording writer, so that
 * tests control both the starting records and the passing of time. Seeding helpers take the
 * store's current state, change one part and put the whole back through seed(). Saving helpers
 * move the clock, which lets a due save run, and then look at hasPendingSave() or the write log.
 */
#include "StoreFixture.h"

#include "RecordBuilders.h"

#include "foundation/Localization.h"
#include "foundation/SettingsStore.h"
#include "store/StoreFileWriter.h"

namespace kestrelay::test {

// Members are built in declaration order, and makeStore() reads m_dir, m_clock and m_defaults and
// assigns m_log, so m_store must stay declared after all four.
StoreFixture::StoreFixture(Timestamp start)
    : m_clock(start)
    , m_defaults(SettingsStore::inMemory())
    , m_store(makeStore())
{}

StoreFixture::~StoreFixture() = default;

std::unique_ptr<CampaignStore> StoreFixture::makeStore(const std::optional<QString> &folder)
{
    const QString path = folder.value_or(m_dir.path());
    // Each store gets its own log and m_log moves to the newest; a test that still needs an
    // earlier store's records must keep that pointer before calling again.
    m_log = std::make_shared<RecordingWriter::Log>();
    auto writer = std::make_unique<StoreFileWriter>(StorePaths::inFolder(path), m_clock);
    return std::make_unique<CampaignStore>(path, m_defaults, m_clock, LocalizationBundle::main(),
                                           std::make_unique<RecordingWriter>(m_log, std::move(writer)));
}

std::unique_ptr<CampaignStore> StoreFixture::loadStore(const std::optional<QString> &folder)
{
    auto store = makeStore(folder);
    store->load();
    // Without this wait, writes queued by load() could still be running when the test reads the
    // log or the files.
    store->waitForQueuedWrites();
    return store;
}

void StoreFixture::seed(const CampaignStoredState &state)
{
    m_store->replaceState(state);
}

void StoreFixture::seedCampaigns(const QList<Campaign> &campaigns)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.campaigns = campaigns;
    seed(state);
}

void StoreFixture::seedSelection(const std::optional<QUuid> &campaignID)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.selectedCampaignID = campaignID;
    seed(state);
}

void StoreFixture::seedContacts(const QList<SavedContact> &contacts)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.contacts = contacts;
    seed(state);
}

void StoreFixture::seedLists(const QList<ContactList> &lists)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.contactLists = lists;
    seed(state);
}

QUuid StoreFixture::addCampaign(const Campaign &campaign)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.campaigns.append(campaign);
    seed(state);
    return campaign.id;
}

SavedContact StoreFixture::addContact(const QString &name, const QString &email, Timestamp at)
{
    const SavedContact added = contact(name, email, at);
    CampaignStoredState state = m_store->makeStoredState();
    state.contacts.append(added);
    seed(state);
    return added;
}

ContactList StoreFixture::addList(const QString &name, const QList<QUuid> &members, const QStringList &fields)
{
    const ContactList added = contactList(name, members, fields);
    CampaignStoredState state = m_store->makeStoredState();
    state.contactLists.append(added);
    seed(state);
    return added;
}

void StoreFixture::suppress(const QStringList &addresses, const QList<SuppressionEntry> &entries)
{
    CampaignStoredState state = m_store->makeStoredState();
    state.suppressedEmails = addresses;
    state.suppressionEntries = entries;
    seed(state);
}

const ContactList &StoreFixture::listNamed(const QString &name) const
{
    for (const ContactList &list : m_store->contactRegister().contactLists()) {
        if (list.name == name)
            return list;
    }
    ADD_FAILURE() << "no list " << name.toStdString();
    // ADD_FAILURE() does not leave the function, so something must still be returned, and by
    // reference: static makes it outlive the call.
    static const ContactList none;
    return none;
}

bool StoreFixture::savedAtOnce()
{
    if (!m_store->hasPendingSave())
        return false;
    // Advancing by zero runs what is due now without using up any of the typing pause.
    m_clock.advance(0);
    return !m_store->hasPendingSave();
}

StoreFixture::Saving StoreFixture::takeSaveRequest()
{
    if (!m_store->hasPendingSave())
        return Saving::none;
    m_clock.advance(0);
    if (!m_store->hasPendingSave())
        return Saving::atOnce;
    // Dividing by 1000.0 keeps fractions of a second: 750 ms would become 0.75, not 0.
    m_clock.advance(CampaignStore::typingPauseMilliseconds / 1000.0);
    return Saving::afterTypingPause;
}

qsizetype StoreFixture::writesAfter(double seconds)
{
    m_clock.advance(seconds);
    // The clock step may only queue a write, so the count is read after the queue has drained.
    m_store->waitForQueuedWrites();
    return m_log->count();
}

std::ostream &operator<<(std::ostream &out, StoreFixture::Saving saving)
{
    // Indexed by the enum's value, so the order must follow Saving.
    const char *names[] = {"none", "atOnce", "afterTypingPause"};
    return out << names[static_cast<int>(saving)];
}

} // namespace kestrelay::test
