#pragma once

#include "RecordingWriter.h"
#include "foundation/SettingsStore.h"
#include "platform/Clock.h"
#include "store/CampaignStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace kestrelay::test {

// A store in a temporary folder on a virtual clock, whose writes go through the real file writer
// and are recorded. The tests give it the records they start from (seeded as they are: no
// migration, no save), then call its operations and look at what they changed and asked to save.
class StoreFixture : public ::testing::Test
{
public:
    // How an operation asked to save: not at all, at the next turn of the event loop, or after the
    // typing pause.
    enum class Saving { none, atOnce, afterTypingPause };

protected:
    explicit StoreFixture(Timestamp start = Timestamp(787000000.0));
    ~StoreFixture() override;

    // A store over `folder` (the fixture's own unless given) writing through a fresh log.
    std::unique_ptr<CampaignStore> makeStore(const std::optional<QString> &folder = std::nullopt);
    // makeStore(), then load() and its writes.
    std::unique_ptr<CampaignStore> loadStore(const std::optional<QString> &folder = std::nullopt);

    // The store's state from now on, as given.
    void seed(const CampaignStoredState &state);
    // The campaigns, the selection, the contacts or the lists from now on; the rest stays.
    void seedCampaigns(const QList<Campaign> &campaigns);
    void seedSelection(const std::optional<QUuid> &campaignID);
    void seedContacts(const QList<SavedContact> &contacts);
    void seedLists(const QList<ContactList> &lists);
    // Each adds the record to what is stored, at the end, and returns it (or its id).
    QUuid addCampaign(const Campaign &campaign);
    SavedContact addContact(const QString &name, const QString &email, Timestamp at = Timestamp(1000.0));
    ContactList addList(const QString &name, const QList<QUuid> &members = {}, const QStringList &fields = {});
    // Lists the addresses in both stored forms of the suppression list.
    void suppress(const QStringList &addresses, const QList<SuppressionEntry> &entries);

    const Campaign &campaign(qsizetype index) const { return m_store->campaigns().at(index); }
    const QList<SavedContact> &contacts() const { return m_store->contactRegister().contacts(); }
    const QList<ContactList> &lists() const { return m_store->contactRegister().contactLists(); }
    // The first list with the name; fails the test when there is none.
    const ContactList &listNamed(const QString &name) const;

    // A save was asked for (and has not run yet).
    bool saveRequested() const { return m_store->hasPendingSave(); }
    // A save was asked for and runs on the next turn, not after the typing pause.
    bool savedAtOnce();
    // How the last operation asked to save. Runs what is due, so that the next operation starts
    // with nothing pending.
    Saving takeSaveRequest();
    // Moves the clock on and returns how many writes have ended by then.
    qsizetype writesAfter(double seconds);

    QTemporaryDir m_dir;
    VirtualClock m_clock;
    std::shared_ptr<SettingsStore> m_defaults;
    std::shared_ptr<RecordingWriter::Log> m_log;
    std::unique_ptr<CampaignStore> m_store;
};

std::ostream &operator<<(std::ostream &out, StoreFixture::Saving saving);

} // namespace kestrelay::test
