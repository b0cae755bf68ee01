#pragma once

#include "foundation/Timestamp.h"
#include "store/CampaignStoredState.h"
#include "store/StoreChange.h"
#include "store/StorePersistence.h"

#include <functional>

// The state the store keeps, and the one step every edit of it ends with. The store owns one and
// hands it to each of its parts (campaigns, contact register, suppression list, backups, resend),
// which change the state and then commit: the save is requested and the change announced. Nothing
// outside the store reaches it. GUI thread only.

namespace kestrelay {

class Clock;

class StoreEditor
{
public:
    using SaveTiming = StorePersistence::SaveTiming;

    // `requestSave` and `announce` are the store's; `clock` dates the edits.
    StoreEditor(Clock &clock, std::function<void(SaveTiming)> requestSave,
                std::function<void(const StoreChange &)> announce);

    const CampaignStoredState &state() const { return m_state; }
    CampaignStoredState &state() { return m_state; }
    Timestamp now() const;

    // The first record with the id; -1 when none has it.
    qsizetype campaignIndex(const QUuid &campaignID) const;
    qsizetype contactListIndex(const QUuid &listID) const;

    // Asks for the save first, then announces the change: a slot that changes the store again
    // asks for its own save, which then replaces this one instead of being replaced by it. An
    // empty change still asks for the save.
    void commit(const StoreChange &change, SaveTiming timing);
    // For the few edits that write synchronously instead of asking for a save.
    void announce(const StoreChange &change);

    // Stamps the campaign, stores it at `index` and commits it as edited.
    void storeEditedCampaign(qsizetype index, Campaign edited, SaveTiming timing);
    // Runs `edit` on the campaign at `index` where it is stored; returns what `edit` returns,
    // whether it changed the campaign. Nothing is stamped or committed.
    bool editCampaignInPlace(qsizetype index, const std::function<bool(Campaign &)> &edit);
    // Stamps the campaign at `index`, changed in place.
    void stampEditedCampaign(qsizetype index);
    // Puts a campaign the store made first in the list, selects it and commits at once, after
    // what `before` says the same operation changed already.
    void insertFirstAndSelect(const Campaign &campaign, const StoreChange &before = {});

private:
    Clock &m_clock;
    std::function<void(SaveTiming)> m_requestSave;
    std::function<void(const StoreChange &)> m_announce;
    CampaignStoredState m_state;
};

} // namespace kestrelay
