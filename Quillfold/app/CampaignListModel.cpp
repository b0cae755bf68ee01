#include "app/CampaignListModel.h"

#include "sending/SendEngine.h"
#include "store/CampaignStore.h"

namespace kestrelay {

CampaignListModel::CampaignListModel(CampaignStore &store, SendEngine &sendEngine, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_sendEngine(sendEngine)
    , m_campaigns(store.campaigns())
{
    connect(&store, &CampaignStore::campaignsChanged, this, &CampaignListModel::reload);
    connect(&sendEngine, &SendEngine::activeCampaignIDChanged, this, [this] {
        if (!m_campaigns.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {IsActiveRole});
    });
}

int CampaignListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campaigns.size());
}

QVariant CampaignListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Campaign &campaign = m_campaigns.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return campaign.title;
    case CampaignIDRole:
        return campaign.id;
    case IsActiveRole:
        return m_sendEngine.activeCampaignID() == campaign.id;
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

const Campaign &CampaignListModel::campaignAt(int row) const
{
    return m_campaigns.at(row);
}

std::optional<int> CampaignListModel::rowOf(const QUuid &campaignID) const
{
    for (int row = 0; row < m_campaigns.size(); ++row) {
        if (m_campaigns.at(row).id == campaignID)
            return row;
    }
    return std::nullopt;
}

void CampaignListModel::reload()
{
    // A new selection is announced as a change of the campaigns too; the rows stay as they are.
    if (m_store.campaigns() == m_campaigns)
        return;
    beginResetModel();
    m_campaigns = m_store.campaigns();
    endResetModel();
}

} // namespace kestrelay
