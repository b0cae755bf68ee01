#pragma once

#include <QListView>
#include <QUuid>

#include <optional>

class QMenu;

// The sidebar's campaigns ("campaign-list"): one CampaignSidebarRow per campaign, single
// selection bound both ways to the store's selected campaign, and a context menu per row
// ("Duplicera", "Återställ exempel" on the starter example, "Radera"). The list is the sidebar's
// Tab stop: arrows move between rows, Delete asks to delete the current row's campaign, and a
// click on empty space below the rows keeps the selection. GUI thread only.
namespace kestrelay {

class CampaignListModel;
class CampaignStore;
class SidebarController;

class CampaignListView : public QListView
{
    Q_OBJECT

public:
    CampaignListView(CampaignListModel &model, SidebarController &controller, CampaignStore &store,
                     QWidget *parent = nullptr);

    // The context menu of a row, not shown; the caller owns it. Its actions are named
    // "campaign-duplicate", "campaign-reset-example" and "campaign-delete".
    QMenu *makeContextMenu(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    // One row widget per row from `first` to `last`.
    void makeRows(int first, int last);
    // The row's widget shows its campaign as it is now.
    void showRow(int row);
    void showStoreSelection();
    void takeViewSelection();

    CampaignListModel &m_model;
    SidebarController &m_controller;
    CampaignStore &m_store;
    bool m_showingStoreSelection = false;
    bool m_makingRows = false;
};

} // namespace kestrelay
