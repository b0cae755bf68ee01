#include "app/CampaignListView.h"

#include "app/CampaignListModel.h"
#include "app/CampaignSidebarRow.h"
#include "app/RowWidgetDelegate.h"
#include "app/SidebarController.h"
#include "foundation/Localization.h"
#include "store/CampaignStore.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>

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

    connect(&model, &QAbstractItemModel::modelReset, this, [this] { makeRows(0, m_model.rowCount() - 1); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { makeRows(first, last); });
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
    makeRows(0, m_model.rowCount() - 1);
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

void CampaignListView::makeRows(int first, int last)
{
    const QScopedValueRollback making(m_makingRows, true);
    for (int row = first; row <= last; ++row) {
        const Campaign &campaign = m_model.campaignAt(row);
        // The row outlives changes of its campaign and moves with it: it asks for the campaign
        // as it is when its button is pressed.
        auto *widget = new CampaignSidebarRow(
            campaign, m_model.countsAt(row),
            [this, id = campaign.id] {
                if (const std::optional<int> current = m_model.rowOf(id))
                    m_controller.askToDeleteCampaign(m_model.campaignAt(*current));
            },
            m_controller.isActive(campaign.id));
        widget->setContentsMargins(10, 3, 10, 3);
        // The list is the one Tab stop of the sidebar: arrows move between rows and Delete asks
        // as the trash button does, so the row's own button takes no focus.
        for (QWidget *child : widget->findChildren<QWidget *>())
            child->setFocusPolicy(Qt::NoFocus);
        // A long title or status line is cut at the list's edge; the delete button stays in view.
        for (QLabel *label : widget->findChildren<QLabel *>()) {
            if (label->objectName() == u"campaign-row-dot"_s)
                continue;
            label->setMinimumWidth(1);
            label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        }
        widget->setMinimumWidth(1);
        setIndexWidget(m_model.index(row), widget);
    }
    // Rows now have their heights.
    scheduleDelayedItemsLayout();
    showStoreSelection();
}

void CampaignListView::mousePressEvent(QMouseEvent *event)
{
    // Empty space under the rows is no row: the campaign shown stays chosen, as in any
    // desktop sidebar, instead of giving way to the first-campaign welcome.
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void CampaignListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && current.isValid()) {
        const Campaign campaign = m_model.campaignAt(current.row());
        if (m_controller.campaignMenu(campaign).deleteEnabled)
            m_controller.askToDeleteCampaign(campaign);
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CampaignListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // A row widget made just now shows its campaign already.
    if (!m_makingRows) {
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            showRow(row);
    }
    // QListView would lay every row out again on any change of data, in case a row's height
    // changed; showRow() asks for that when one did.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void CampaignListView::showRow(int row)
{
    auto *widget = qobject_cast<CampaignSidebarRow *>(indexWidget(m_model.index(row)));
    if (!widget) {
        makeRows(row, row);
        return;
    }
    const Campaign &campaign = m_model.campaignAt(row);
    const int height = widget->sizeHint().height();
    widget->showCampaign(campaign, m_model.countsAt(row), m_controller.isActive(campaign.id));
    if (widget->sizeHint().height() != height)
        scheduleDelayedItemsLayout();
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
    // Rows going away take their selection with them; the store says what is selected next.
    if (m_showingStoreSelection || m_model.isFollowingStore())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        m_store.setSelectedCampaignID(std::nullopt);
    else
        m_store.setSelectedCampaignID(m_model.data(selected.first(), CampaignListModel::CampaignIDRole).toUuid());
}

} // namespace kestrelay
