#pragma once

#include "app/CampaignSidebarRowContent.h"
#include "model/Campaign.h"

#include <QAbstractListModel>
#include <QUuid>

#include <optional>

// The sidebar's campaigns, one row per campaign of the store in the store's order (new and
// duplicated campaigns come first). Follows the store's changes row by row: an edited campaign
// changes its row (dataChanged), a new one is inserted where the store put it, a deleted one is
// removed and a campaign the store put elsewhere is moved, so a view keeps its selection, scroll
// position and row widgets while other campaigns change, as they do several times per recipient
// during a send run. Changes IsActiveRole of the rows concerned when the active run's campaign
// does. GUI thread only.
//
// A row keeps its campaign without the recipients, the kept messages and the delivery log, and
// the counts of recipients it shows beside it: a copy of those lists would share them with the
// store, whose next edit of one recipient (a run's, several times a recipient) would then copy
// the lists whole.
namespace kestrelay {

class CampaignStore;
class SendingService;
class StoreChange;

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

    CampaignListModel(CampaignStore &store, SendingService &sending, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The title as DisplayRole and the roles above.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The campaign of a row, without its recipients, kept messages and delivery log; the row must
    // exist.
    const Campaign &campaignAt(int row) const;
    // The counts of the row's recipients.
    const CampaignSidebarRowContent::Counts &countsAt(int row) const;
    // The row of the first campaign with the id; none when no campaign has it.
    std::optional<int> rowOf(const QUuid &campaignID) const;
    // True while the rows are brought in line with a change of the store: a selection model's
    // own answer to rows going away is then no choice of the user's.
    bool isFollowingStore() const { return m_followingStore; }

private:
    void apply(const StoreChange &change);
    // The row of an edited campaign takes its new value; anything unexpected (the campaign gone or
    // elsewhere) brings every row in line instead.
    void takeEdited(const QUuid &campaignID);
    // Removes, moves, inserts and updates rows until they are the store's campaigns.
    void followStore();
    void activeCampaignChanged();

    struct Row
    {
        Campaign campaign;
        CampaignSidebarRowContent::Counts counts;
        bool operator==(const Row &) const = default;
    };
    static Row listed(const Campaign &stored);
    static QList<Row> listed(const QList<Campaign> &stored);

    CampaignStore &m_store;
    SendingService &m_sending;
    QList<Row> m_campaigns;
    std::optional<QUuid> m_activeCampaignID;
    bool m_followingStore = false;
};

} // namespace kestrelay
