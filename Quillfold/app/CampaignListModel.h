#pragma once

#include "model/Campaign.h"

#include <QAbstractListModel>
#include <QUuid>

#include <optional>

// The sidebar's campaigns, one row per campaign of the store in the store's order (new and
// duplicated campaigns come first). Resets when the store's campaigns change, since a changed
// campaign changes its whole row, and changes IsActiveRole when the engine's active campaign
// does. GUI thread only.
namespace kestrelay {

class CampaignStore;
class SendEngine;

class CampaignListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // QUuid.
        CampaignIDRole = Qt::UserRole + 1,
        // bool: the campaign of the run in progress, which can be neither deleted nor duplicated.
        IsActiveRole,
        // bool: the starter example.
        IsStarterExampleRole,
        // bool: carries a schedule.
        IsScheduledRole,
    };

    CampaignListModel(CampaignStore &store, SendEngine &sendEngine, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The title as DisplayRole and the roles above.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The campaign of a row; the row must exist.
    const Campaign &campaignAt(int row) const;
    // The row of the first campaign with the id; none when no campaign has it.
    std::optional<int> rowOf(const QUuid &campaignID) const;

private:
    void reload();

    CampaignStore &m_store;
    SendEngine &m_sendEngine;
    QList<Campaign> m_campaigns;
};

} // namespace kestrelay
