/*
 * Fills the sidebar's contacts tab from the store and keeps its highlight in step with the
 * navigation's selected list. A change to the contacts or the lists throws the rows away and makes
 * them anew, while a change of the navigation's selection only moves the highlight. A click runs
 * the other way: the id of the chosen row goes to the navigation. Both directions share
 * m_showingNavigationSelection, which is set while the code itself changes the list widget, so
 * that those changes are not taken for the user's choice.
 */
#include "app/ContactListsView.h"

#include "app/ContactListSidebarRow.h"
#include "app/RootNavigation.h"
#include "app/RowWidgetDelegate.h"
#include "app/SidebarController.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "store/CampaignStore.h"
#include "views/components/AppFonts.h"
#include "views/components/EmptyStateView.h"
#include "views/components/SymbolIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Items carry the list's id; "Alla kontakter" carries none, the section header is not selectable.
constexpr int listIDRole = Qt::UserRole + 1;

// Returned without a parent: setItemWidget() in rebuild() hands the row to the list widget, which
// then owns it.
QWidget *allContactsRow(qsizetype contactCount, const QStyle *style)
{
    auto *row = new QWidget;
    row->setObjectName(u"all-contacts-row"_s);
    auto *symbol = new QLabel(row);
    symbol->setFixedWidth(16);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(SymbolIcons::icon(u"person.2"_s, style).pixmap(14, 14));
    auto *title = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla kontakter")), row);
    title->setFont(AppFonts::body());
    auto *count = new QLabel(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld"), {qint64(contactCount)}), row);
    count->setObjectName(u"all-contacts-count"_s);
    count->setFont(AppFonts::body());
    count->setForegroundRole(QPalette::PlaceholderText);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(9);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    // The title alone stretches, which keeps the count at the trailing edge however wide the
    // sidebar is.
    layout->addWidget(title, 1, Qt::AlignVCenter);
    layout->addWidget(count, 0, Qt::AlignVCenter);
    return row;
}

QWidget *sectionHeader(const QString &text)
{
    auto *header = new QLabel(text);
    header->setObjectName(u"contact-lists-header"_s);
    header->setFont(AppFonts::subheadline(QFont::DemiBold));
    header->setForegroundRole(QPalette::PlaceholderText);
    header->setContentsMargins(10, 10, 10, 2);
    return header;
}

} // namespace

// The list and the panel must both exist before the closing rebuild(), which fills the one and
// shows or hides the other.
ContactListsView::ContactListsView(SidebarController &controller, CampaignStore &store, RootNavigation &navigation,
                                   QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_store(store)
    , m_navigation(navigation)
{
    setObjectName(u"contact-lists-pane"_s);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"contact-lists"_s);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setItemDelegate(new RowWidgetDelegate(m_list));
    m_list->viewport()->setAutoFillBackground(false);

    EmptyStateView::Content content;
    content.symbol = u"person.crop.circle.badge.plus"_s;
    content.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inga kontakter"));
    content.message =
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontakter i högerspalten eller skapa en tom lista."));
    content.primary = {uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ny lista")),
                       [this] { m_controller.createContactListFromSidebar(); }};
    auto *empty = new EmptyStateView(content, this);
    empty->setObjectName(u"contact-lists-empty"_s);
    empty->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_empty = empty;

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 0, 0);
    // The panel shares the list's grid cell, so neither pushes the other aside; being created
    // later, it lies on top.
    layout->addWidget(m_empty, 0, 0, Qt::AlignCenter);

    connect(&store, &CampaignStore::contactsChanged, this, &ContactListsView::rebuild);
    connect(&store, &CampaignStore::contactListsChanged, this, &ContactListsView::rebuild);
    connect(&navigation, &RootNavigation::selectedContactListIDChanged, this,
            &ContactListsView::showNavigationSelection);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ContactListsView::takeListSelection);
    // The list is the Tab stop; Delete asks about the current list as its trash button does.
    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)}) {
        // The widget context limits the keys to the time when the list itself has the focus, so
        // they keep their usual meaning in a text field elsewhere.
        auto *remove = new QShortcut(keys, m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(remove, &QShortcut::activated, this, &ContactListsView::askToDeleteCurrentList);
    }
    rebuild();
}

// A null id is refused on purpose: "Alla kontakter" and the header carry no id and read back as
// null too, so they would otherwise match.
ContactListSidebarRow *ContactListsView::rowOf(const QUuid &listID) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        if (item->data(listIDRole).toUuid() == listID && !listID.isNull())
            return qobject_cast<ContactListSidebarRow *>(m_list->itemWidget(item));
    }
    return nullptr;
}

void ContactListsView::rebuild()
{
    // Clearing the list can announce an empty selection, which takeListSelection() would pass on
    // as "all contacts", losing the chosen list on each rebuild.
    m_showingNavigationSelection = true;
    // Rows go later (a drop on one of them may be what changed the lists).
    m_list->clear();

    // Must stay the first item made: showNavigationSelection() takes item 0 as the row for all
    // contacts.
    auto *all = new QListWidgetItem(m_list);
    QWidget *allRow = allContactsRow(m_store.contactRegister().contacts().size(), style());
    // The view does not measure a widget set on an item, so the hint has to carry the height the
    // row needs.
    all->setSizeHint(allRow->sizeHint());
    m_list->setItemWidget(all, allRow);

    const QList<ContactList> lists = m_controller.sortedContactLists();
    if (!lists.isEmpty()) {
        auto *header = new QListWidgetItem(m_list);
        // Without flags the header can be neither selected nor reached with the arrow keys.
        header->setFlags(Qt::NoItemFlags);
        QWidget *headerRow = sectionHeader(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Listor")));
        header->setSizeHint(headerRow->sizeHint());
        m_list->setItemWidget(header, headerRow);
    }
    for (const ContactList &list : lists) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(listIDRole, list.id);
        // The callbacks hold copies of the list or its id, because they run long after the local
        // list of this loop is gone.
        auto *row = new ContactListSidebarRow(
            list,
            {.askToDelete = [this, list] { m_controller.askToDeleteContactList(list); },
             .addDroppedContacts =
                 [this, id = list.id](const ContactDragPayload &payload) {
                     m_controller.addDroppedContacts(payload, id);
                 },
             .revealsDelete = [this,
                               id = list.id](bool hovered) { return m_controller.revealsDeleteButton(id, hovered); }});
        // Keeps the focus on the list when a row's delete button is clicked, so that the arrow
        // keys and Delete go on working there.
        for (QWidget *child : row->findChildren<QWidget *>())
            child->setFocusPolicy(Qt::NoFocus);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    m_showingNavigationSelection = false;
    m_empty->setVisible(m_controller.showsContactListsEmptyState());
    // The new rows start without a highlight, so it is put back from the navigation, which kept
    // the selection throughout.
    showNavigationSelection();
}

void ContactListsView::showNavigationSelection()
{
    const std::optional<QUuid> selected = m_navigation.selectedContactListID();
    // Falls back to "Alla kontakter" when nothing is selected or the selected id has no row, for
    // example just after its list was deleted. Only the highlight falls back; the navigation's
    // value is left as it is.
    QListWidgetItem *target = m_list->item(0);
    if (selected) {
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->data(listIDRole).toUuid() == *selected)
                target = m_list->item(i);
        }
    }
    m_showingNavigationSelection = true;
    m_list->setCurrentItem(target, QItemSelectionModel::ClearAndSelect);
    m_showingNavigationSelection = false;
    // The choice decides whether a row shows its delete button, so the row that lost it and the
    // one that gained it must both ask again. The cast skips the two kinds of row that are no
    // contact list.
    for (int i = 0; i < m_list->count(); ++i) {
        if (auto *row = qobject_cast<ContactListSidebarRow *>(m_list->itemWidget(m_list->item(i))))
            row->updateDeleteButton();
    }
}

// Does nothing on "Alla kontakter" or without a current item, as both give a null id. The item
// holds only the id, so the list itself is looked up among the controller's current ones.
void ContactListsView::askToDeleteCurrentList()
{
    const QListWidgetItem *item = m_list->currentItem();
    const QUuid listID = item ? item->data(listIDRole).toUuid() : QUuid();
    if (listID.isNull())
        return;
    for (const ContactList &list : m_controller.sortedContactLists()) {
        if (list.id == listID) {
            m_controller.askToDeleteContactList(list);
            return;
        }
    }
}

void ContactListsView::takeListSelection()
{
    if (m_showingNavigationSelection)
        return;
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Clearing the selection chooses all contacts, as choosing "Alla kontakter" does.
    const QUuid listID = selected.isEmpty() ? QUuid() : selected.first()->data(listIDRole).toUuid();
    // Set before the highlight is restored below, since showNavigationSelection() reads the
    // navigation. A null id becomes "no list", the navigation's form of all contacts.
    m_navigation.setSelectedContactListID(listID.isNull() ? std::nullopt : std::optional<QUuid>(listID));
    // A click on empty space clears the highlight without choosing anything new: the row of what
    // is shown lights up again.
    if (selected.isEmpty())
        showNavigationSelection();
}

} // namespace kestrelay
