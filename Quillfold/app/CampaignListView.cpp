#include "app/CampaignListView.h"

#include "app/CampaignListModel.h"
#include "app/CampaignSidebarRow.h"
#include "app/RowWidgetDelegate.h"
#include "app/SidebarController.h"
#include "foundation/Localization.h"
#include "store/CampaignStore.h"

#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace kestrelay {

CampaignListView::CampaignListView(CampaignListModel &model, SidebarController &controller, CampaignStore &store,
                                   QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_controller(controller)
    , m_store(store)
{
    setObjectName(u"campaign-list"_s);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setItemDelegate(new RowWidgetDelegate(this));
    setContextMenuPolicy(Qt::CustomContextMenu);
    viewport()->setAutoFillBackground(false);
    setModel(&model);

    connect(&model, &QAbstractItemModel::modelReset, this, &CampaignListView::rebuildRows);
    connect(&model, &QAbstractItemModel::dataChanged, this, &CampaignListView::rebuildRows);
    connect(&store, &CampaignStore::campaignsChanged, this, &CampaignListView::showStoreSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CampaignListView::takeViewSelection);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        const QModelIndex index = indexAt(position);
        if (!index.isValid())
            return;
        QMenu *menu = makeContextMenu(index.row());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(viewport()->mapToGlobal(position));
    });
    rebuildRows();
}

QMenu *CampaignListView::makeContextMenu(int row)
{
    const Campaign campaign = m_model.campaignAt(row);
    const SidebarController::CampaignMenu items = m_controller.campaignMenu(campaign);
    auto *menu = new QMenu(this);
    menu->setObjectName(u"campaign-context-menu"_s);

    QAction *duplicate = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Duplicera")));
    duplicate->setObjectName(u"campaign-duplicate"_s);
    duplicate->setEnabled(items.duplicateEnabled);
    connect(duplicate, &QAction::triggered, this, [this, id = campaign.id] { m_controller.duplicateCampaign(id); });

    if (items.showsReset) {
        QAction *reset = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Återställ exempel")));
        reset->setObjectName(u"campaign-reset-example"_s);
        reset->setEnabled(items.resetEnabled);
        connect(reset, &QAction::triggered, this, [this, campaign] { m_controller.askToResetExample(campaign); });
    }
    menu->addSeparator();

    QAction *remove = menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera")));
    remove->setObjectName(u"campaign-delete"_s);
    remove->setEnabled(items.deleteEnabled);
    connect(remove, &QAction::triggered, this, [this, campaign] { m_controller.askToDeleteCampaign(campaign); });
    return menu;
}

void CampaignListView::rebuildRows()
{
    for (int row = 0; row < m_model.rowCount(); ++row) {
        const Campaign &campaign = m_model.campaignAt(row);
        auto *widget = new CampaignSidebarRow(
            campaign, [this, campaign] { m_controller.askToDeleteCampaign(campaign); },
            m_controller.isActive(campaign.id));
        widget->setContentsMargins(10, 3, 10, 3);
        // A long title or status line is cut at the list's edge; the delete button stays in view.
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                continue;
            label->setMinimumWidth(1);
            label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        }
        widget->setMinimumWidth(1);
        // The old row goes later: it may be the one whose button is being pressed.
        setIndexWidget(m_model.index(row), widget);
    }
    // Rows now have their heights.
    scheduleDelayedItemsLayout();
    showStoreSelection();
}

void CampaignListView::showStoreSelection()
{
    const std::optional<QUuid> selected = m_store.selectedCampaignID();
    const std::optional<int> row = selected ? m_model.rowOf(*selected) : std::nullopt;
    const QModelIndex target = row ? m_model.index(*row) : QModelIndex();
    if (target == selectionModel()->currentIndex() && (!target.isValid() || selectionModel()->isSelected(target)))
        return;
    m_showingStoreSelection = true;
    if (target.isValid())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
    m_showingStoreSelection = false;
}

void CampaignListView::takeViewSelection()
{
    if (m_showingStoreSelection)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        m_store.setSelectedCampaignID(std::nullopt);
    else
        m_store.setSelectedCampaignID(m_model.data(selected.first(), CampaignListModel::CampaignIDRole).toUuid());
}

} // namespace kestrelay
