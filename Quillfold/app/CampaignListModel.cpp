/*
 * Keeps a list model of trimmed campaign copies in step with the store. Store changes enter at
 * apply(): plain edits refresh single rows through takeEdited(), while anything else goes to
 * followStore(), which turns the old rows into the new list by removals, moves, insertions and
 * updates, so that views can keep their selection. Both rely on the rows standing in the store's
 * order. The active campaign arrives separately, by a signal from the sending service, and touches
 * one role only.
 */
#include "app/CampaignListModel.h"

#include "sending/SendingService.h"
#include "store/CampaignStore.h"
#include "store/StoreChange.h"

#include <QHash>
#include <QScopedValueRollback>
#include <QSet>

namespace kestrelay {

CampaignListModel::CampaignListModel(CampaignStore &store, SendingService &sending, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_sending(sending)
    , m_campaigns(listed(store.campaigns()))
    , m_activeCampaignID(sending.runState().activeCampaignID)
{
    connect(&store, &CampaignStore::changed, this, &CampaignListModel::apply);
    connect(&sending, &SendingService::runStateChanged, this, &CampaignListModel::activeCampaignChanged);
}

int CampaignListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campaigns.size());
}

QVariant CampaignListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, one with a parent or one from another model gives an empty value and never
    // reaches the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Campaign &campaign = m_campaigns.at(index.row()).campaign;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return campaign.title;
    case CampaignIDRole:
        return campaign.id;
    case IsActiveRole:
        // Read from the sending service each time; m_activeCampaignID only remembers the previous
        // campaign for activeCampaignChanged().
        return m_sending.runState().activeCampaignID == campaign.id;
    case IsStarterExampleRole:
        return campaign.isStarterExample.value_or(false);
    case IsScheduledRole:
        return campaign.isScheduled();
    default:
        return {};
    }
}

QHash<int, QByteArray> CampaignListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(CampaignIDRole, "campaignID");
    names.insert(IsActiveRole, "isActive");
    names.insert(IsStarterExampleRole, "isStarterExample");
    names.insert(IsScheduledRole, "isScheduled");
    return names;
}

// The row must be in range. The copy lacks recipients, delivery messages and delivery log, so it
// must not be written back to the store; the reference holds only until the rows next change.
const Campaign &CampaignListModel::campaignAt(int row) const
{
    return m_campaigns.at(row).campaign;
}

const CampaignSidebarRowContent::Counts &CampaignListModel::countsAt(int row) const
{
    return m_campaigns.at(row).counts;
}

// The counts are taken from the full campaign before its recipients and delivery data are dropped
// from the copy; counted afterwards, they would find nothing.
CampaignListModel::Row CampaignListModel::listed(const Campaign &stored)
{
    Row row{stored, CampaignSidebarRowContent::Counts::of(stored)};
    row.campaign.recipients = {};
    row.campaign.deliveryMessages.reset();
    row.campaign.deliveryLog.reset();
    return row;
}

QList<CampaignListModel::Row> CampaignListModel::listed(const QList<Campaign> &stored)
{
    QList<Row> rows;
    rows.reserve(stored.size());
    for (const Campaign &campaign : stored)
        rows.append(listed(campaign));
    return rows;
}

std::optional<int> CampaignListModel::rowOf(const QUuid &campaignID) const
{
    for (int row = 0; row < m_campaigns.size(); ++row) {
        if (m_campaigns.at(row).campaign.id == campaignID)
            return row;
    }
    return std::nullopt;
}

void CampaignListModel::apply(const StoreChange &change)
{
    // Stays true while the rows are updated and returns to its earlier value on every way out, the
    // early return included.
    const QScopedValueRollback following(m_followingStore, true);
    QList<QUuid> edited;
    for (const StoreChange::Entry &entry : change.entries()) {
        if (entry.records != StoreChange::Records::campaigns)
            continue;
        if (entry.kind != StoreChange::Kind::edited) {
            // New, deleted or replaced campaigns: the rows follow the whole list, which also
            // takes every edit of the same change.
            followStore();
            return;
        }
        edited.append(entry.ids);
    }
    // Edits wait until all entries are seen, since a later entry may call for followStore(), which
    // takes them as well.
    for (const QUuid &campaignID : std::as_const(edited))
        takeEdited(campaignID);
}

// Falls back to followStore() when the campaign has no row, when its row lies past the end of the
// store, or when another campaign stands there. Each means the rows are out of step, and copying
// by position would then put the wrong campaign in the row.
void CampaignListModel::takeEdited(const QUuid &campaignID)
{
    const QList<Campaign> &stored = m_store.campaigns();
    const std::optional<int> row = rowOf(campaignID);
    // The rows are the store's campaigns in the store's order, so the row is its place there too.
    if (!row || *row >= stored.size() || stored.at(*row).id != campaignID) {
        followStore();
        return;
    }
    m_campaigns[*row] = listed(stored.at(*row));
    emit dataChanged(index(*row), index(*row));
}

// The order of the steps matters, as each relies on the one before. Rows A B C D against a stored
// D A E C: B is removed, giving A C D; D moves to the top, giving D A C; E is inserted at row 2,
// giving D A E C. Edits are compared last, when rows and store line up.
void CampaignListModel::followStore()
{
    const QList<Campaign> &stored = m_store.campaigns();
    QSet<QUuid> storedIDs;
    storedIDs.reserve(stored.size());
    for (const Campaign &campaign : stored)
        storedIDs.insert(campaign.id);
    // Two records with one id cannot be told apart row by row; only hand-edited data has them.
    if (storedIDs.size() != stored.size()) {
        // A reset makes views drop their selection and persistent indexes, so it is kept for this
        // case.
        beginResetModel();
        m_campaigns = listed(stored);
        endResetModel();
        return;
    }

    // Removed campaigns, the last run of rows first so the rows above keep their numbers.
    for (qsizetype last = m_campaigns.size() - 1; last >= 0;) {
        if (storedIDs.contains(m_campaigns.at(last).campaign.id)) {
            --last;
            continue;
        }
        // With rows A B C D where B and C are gone, last is 2 and first goes back to 1, so one
        // removal takes both and the search goes on at row 0.
        qsizetype first = last;
        while (first > 0 && !storedIDs.contains(m_campaigns.at(first - 1).campaign.id))
            --first;
        beginRemoveRows({}, int(first), int(last));
        m_campaigns.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // The campaigns kept, into the store's order.
    QHash<QUuid, qsizetype> kept;
    // Only the ids are looked up below; the row numbers stored with them go stale at the first
    // move.
    kept.reserve(m_campaigns.size());
    for (qsizetype row = 0; row < m_campaigns.size(); ++row)
        kept.insert(m_campaigns.at(row).campaign.id, row);
    qsizetype target = 0;
    for (const Campaign &campaign : stored) {
        if (!kept.contains(campaign.id))
            continue;
        if (m_campaigns.at(target).campaign.id != campaign.id) {
            // Rows above target are settled and hold other campaigns, so this one must be further
            // down and the search needs no end check.
            qsizetype from = target + 1;
            while (m_campaigns.at(from).campaign.id != campaign.id)
                ++from;
            // Rows only move upwards, so Qt's destination row and the index for QList::move() are
            // the same number. For a downward move they would differ by one.
            beginMoveRows({}, int(from), int(from), {}, int(target));
            m_campaigns.move(from, target);
            endMoveRows();
        }
        ++target;
    }

    // New campaigns, each run of them where the store put it. The rows are now the store's
    // campaigns with the new ones left out, in the store's order.
    for (qsizetype first = 0; first < stored.size();) {
        if (kept.contains(stored.at(first).id)) {
            ++first;
            continue;
        }
        // Everything above first is already in place, so a position in the store is also the row
        // to insert at.
        qsizetype last = first;
        while (last + 1 < stored.size() && !kept.contains(stored.at(last + 1).id))
            ++last;
        beginInsertRows({}, int(first), int(last));
        for (qsizetype row = first; row <= last; ++row)
            m_campaigns.insert(row, listed(stored.at(row)));
        endInsertRows();
        first = last + 1;
    }

    // Edited campaigns.
    for (qsizetype row = 0; row < stored.size(); ++row) {
        Row now = listed(stored.at(row));
        if (m_campaigns.at(row) == now)
            continue;
        m_campaigns[row] = std::move(now);
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

// Going from campaign A to B refreshes both rows, one losing the mark and one gaining it; going
// from none to B refreshes only B. A campaign that no longer has a row is passed over.
void CampaignListModel::activeCampaignChanged()
{
    const std::optional<QUuid> before = m_activeCampaignID;
    m_activeCampaignID = m_sending.runState().activeCampaignID;
    if (m_activeCampaignID == before)
        return;
    for (const std::optional<QUuid> &campaignID : {before, m_activeCampaignID}) {
        if (!campaignID)
            continue;
        if (const std::optional<int> row = rowOf(*campaignID))
            emit dataChanged(index(*row), index(*row), {IsActiveRole});
    }
}

} // namespace kestrelay
