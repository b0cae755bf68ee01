/*
 * Changes the stored state in memory and hands the outcome on through two callbacks, one for the
 * save and one for the change. Methods that take an index use it unchecked, so a lookup's -1 must
 * be stopped by the caller. Those that edit in place leave the commit to the caller as well.
 */
#include "store/StoreEditor.h"

#include "platform/Clock.h"

#include <algorithm>

namespace kestrelay {

namespace {

template<typename Record>
qsizetype indexOf(const QList<Record> &records, const QUuid &id)
{
    const auto found =
        std::find_if(records.cbegin(), records.cend(), [&](const Record &record) { return record.id == id; });
    return found == records.cend() ? -1 : found - records.cbegin();
}

} // namespace

StoreEditor::StoreEditor(Clock &clock, std::function<void(SaveTiming)> requestSave,
                         std::function<void(const StoreChange &)> announce)
    : m_clock(clock)
    , m_requestSave(std::move(requestSave))
    , m_announce(std::move(announce))
{}

Timestamp StoreEditor::now() const
{
    return m_clock.now();
}

qsizetype StoreEditor::campaignIndex(const QUuid &campaignID) const
{
    return indexOf(m_state.campaigns, campaignID);
}

qsizetype StoreEditor::contactListIndex(const QUuid &listID) const
{
    return indexOf(m_state.contactLists, listID);
}

void StoreEditor::commit(const StoreChange &change, SaveTiming timing)
{
    m_requestSave(timing);
    announce(change);
}

void StoreEditor::announce(const StoreChange &change)
{
    if (!change.isEmpty())
        m_announce(change);
}

void StoreEditor::storeEditedCampaign(qsizetype index, Campaign edited, SaveTiming timing)
{
    edited.updatedAt = m_clock.now();
    // Copied out before the move below, after which `edited` can no longer be relied on for its
    // id.
    const QUuid id = edited.id;
    m_state.campaigns[index] = std::move(edited);
    commit(StoreChange(StoreChange::Records::campaigns, StoreChange::Kind::edited, {id}), timing);
}

bool StoreEditor::editCampaignInPlace(qsizetype index, const std::function<bool(Campaign &)> &edit)
{
    // Non-const access detaches a list shared with a copy of the state, so the copy keeps its old
    // content.
    return edit(m_state.campaigns[index]);
}

void StoreEditor::stampEditedCampaign(qsizetype index)
{
    m_state.campaigns[index].updatedAt = m_clock.now();
}

void StoreEditor::insertFirstAndSelect(const Campaign &campaign, const StoreChange &before)
{
    // Every stored position shifts by one: an index of 0 found before this call means 1 after it.
    m_state.campaigns.prepend(campaign);
    m_state.selectedCampaignID = campaign.id;
    StoreChange change = before;
    change.also(StoreChange::Records::campaigns, StoreChange::Kind::inserted, {campaign.id})
        .also(StoreChange::Records::selection, StoreChange::Kind::edited, {campaign.id});
    commit(change, SaveTiming::immediate);
}

} // namespace kestrelay
