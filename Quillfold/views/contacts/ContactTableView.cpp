/*
 * Shows the library's contacts in a Qt table and turns clicks, keys and drags back into calls on
 * the library models. Changes come in through the signals connected in the constructor and are
 * applied by the show...() methods; the user's selection goes out through selectionChanged(), and
 * the grips and row buttons through the mouse handlers. Two flags, m_applyingSelection and
 * m_applyingColumns, mark changes made by this code itself, so that the handlers for Qt's signals
 * don't take them for the user's. Column widths exist twice: m_ownWidths holds the wanted ones,
 * and fitColumns() derives from them the ones the header shows. New columns must therefore reach
 * the model first, then get their own widths, and be fitted last.
 */
#include "views/contacts/ContactTableView.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "foundation/SettingsStore.h"
#include "views/components/SymbolIcons.h"
#include "views/contacts/ContactColumnFit.h"
#include "views/contacts/ContactLibraryModels.h"
#include "views/contacts/ContactTableDelegate.h"

#include <QAction>
#include <QDrag>
#include <QHeaderView>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

using Kind = ContactTableColumn::Kind;

// The wide layout as the settings hold it. It is keyed by column id and not by index, so it still
// applies when the set of optional columns changes.
struct ContactTableLayout
{
    QStringList order;
    // Own widths before fitting, so the stored layout doesn't depend on how wide the window was
    // when it was saved.
    QHash<QString, int> widths;
};

// A missing setting, broken JSON or a wrong type gives an empty layout instead of an error, and
// the columns then fall back to their defaults. Wrong entries are skipped singly:
// {"order":["email",3,"name"],"widths":{"email":240,"name":"x"}} reads as the order email, name
// with one width, 240.
ContactTableLayout readContactTableLayout(const SettingsStore &settings)
{
    ContactTableLayout layout;
    const QJsonObject stored =
        QJsonDocument::fromJson(
            settings.string(QString::fromLatin1(ContactTableView::columnsKey)).value_or(QString()).toUtf8())
            .object();
    for (const QJsonValue &id : stored.value(u"order"_s).toArray()) {
        if (id.isString())
            layout.order.append(id.toString());
    }
    const QJsonObject widths = stored.value(u"widths"_s).toObject();
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it) {
        // toInt() gives 0 for a number with a fraction; applyColumnLayout() raises such a width to
        // the column's minimum.
        if (it.value().isDouble())
            layout.widths.insert(it.key(), it.value().toInt());
    }
    return layout;
}

} // namespace

// Holds the library and the settings by reference, so both must outlive the table. The table
// starts narrow and turns wide in the first resizeEvent() that reaches wideLayoutWidth.
ContactTableView::ContactTableView(ContactLibraryModels &library, SettingsStore &settings, QWidget *parent)
    : QTableView(parent)
    , m_library(library)
    , m_settings(settings)
    , m_model(new ContactTableModel(this))
{
    setObjectName(u"contact-table"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontakter")));
    // setModel() also creates the selection model that showSelection() writes to, so it comes
    // before anything that touches the selection.
    setModel(m_model);
    setItemDelegate(new ContactTableDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    // Qt's own item drag stays off: a drag starts from a row's grip, in mouseMoveEvent().
    setDragEnabled(false);
    // Tab leaves the table for the next control; the arrow keys move between the rows.
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // One fixed height: the view then never measures rows, whatever their number.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // showSelection() divides the viewport's height by the same rowHeight to count the rows of a
    // screen, so the two must stay equal.
    verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // One floor for the whole header, taken from the last column of the narrow set. The columns'
    // own minimums are applied separately, through m_ownWidths and fitColumns().
    header->setMinimumSectionSize(ContactTableModel::columnsFor(false, {}).constLast().minimumWidth);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(header, &QHeaderView::sectionClicked, this, &ContactTableView::sortByColumn);
    // Fires for resizes made by code as well as for the user's drag. Without the flag check,
    // fitted widths would be taken for chosen ones and written to the settings.
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_applyingColumns || logical >= m_model->columns().size())
            return;
        if (logical >= m_ownWidths.size())
            return;
        // A section pulled narrower than its minimum springs back to it.
        m_ownWidths[logical] = std::max(size, m_model->columns().at(logical).minimumWidth);
        // The dragged column is pinned, so the others give way and its edge stays under the
        // pointer.
        fitColumns(logical);
        storeColumnLayout();
    });
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        if (m_applyingColumns)
            return;
        // Comes before the fitting, because fitColumns() picks the column that fills the view by
        // its position next to the actions.
        keepActionsLast();
        fitColumns();
        storeColumnLayout();
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        // Empty space has no contacts for the items to act on.
        const QSet<QUuid> ids = contextMenuContactIDs(point);
        if (ids.isEmpty())
            return;
        QMenu *menu = makeContextMenu(ids);
        // The menu is a child of the table, so without this each right-click would leave one
        // behind until the table goes. popup() returns at once, which rules out a menu on the
        // stack.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(viewport()->mapToGlobal(point));
    });

    auto *remove = new QAction(this);
    remove->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // Limits the keys to focus inside the table; with a window-wide shortcut, Backspace in a text
    // field could remove contacts.
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Reads the selection when the key is pressed, from the library and not from Qt's model, which
    // knows just the rows around the screen.
    connect(remove, &QAction::triggered, this,
            [this] { m_library.removal().removeContacts(m_library.library().selectedContactIDs()); });
    // A shortcut works only once its action belongs to a widget.
    addAction(remove);

    ContactSearchModel &search = m_library.search();
    ContactListSelectionModel &selection = m_library.selection();
    connect(&search, &ContactSearchModel::projectionChanged, this, &ContactTableView::showProjection);
    // Qt's selection model holds the rows around the screen only.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ContactTableView::showSelection);
    // While selectionChanged() hands over a click, Qt's model already shows it and is left alone.
    // A change from elsewhere, including a press on a grip, is copied into Qt's model here.
    connect(&m_library.library(), &ContactLibraryModel::selectedContactIDsChanged, this, [this] {
        if (!m_applyingSelection)
            showSelection();
        viewport()->update();
    });
    connect(&search, &ContactSearchModel::sortOrderChanged, this, &ContactTableView::showSortIndicator);
    connect(&m_library.columns(), &ContactColumnsModel::columnsChanged, this, [this] {
        // Rebuilding the columns is skipped when the visible names are the same or the layout is
        // narrow; showColumns() reads the names afresh when the table turns wide.
        if (m_library.columns().visibleOptionalColumnNames() != m_optionalNames && m_wide)
            showColumns();
    });
    connect(&selection, &ContactListSelectionModel::selectedListChanged, this, [this] {
        m_model->setListSelected(m_library.selection().selectedList().has_value());
        showColumns();
    });
    connect(&m_library.suppression(), &ContactSuppressionModel::suppressedEmailsChanged, this,
            [this] { m_model->setSuppressedEmails(m_library.suppression().suppressedEmails()); });

    // The signals report later changes only, so the present state is read once here. The
    // projection goes in before showColumns(), which ends by looking up the selected rows.
    m_model->setSuppressedEmails(m_library.suppression().suppressedEmails());
    m_model->setListSelected(m_library.selection().selectedList().has_value());
    m_model->setProjection(&m_library.search().projection());
    showColumns();
    showSortIndicator();
}

// The default m_starter. Qt disposes of the QDrag after the drag, so it isn't deleted here.
void ContactTableView::startDrag(QWidget *source, const ContactDragPayload &payload)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(payload.toMimeData());
    const QSize size = ContactTableDelegate::gripSize;
    drag->setPixmap(SymbolIcons::pixmap(u"person.2.fill", size.height(),
                                        source->palette().color(QPalette::PlaceholderText),
                                        source->devicePixelRatioF()));
    // exec() runs its own event loop and returns after the drop or a cancel; mouseMoveEvent()
    // relies on that when it ends the gesture.
    drag->exec(Qt::CopyAction);
}

// The model reset empties Qt's selection model without a selectionChanged(), so the library's set
// stays whole and the rows can be selected again from it afterwards.
void ContactTableView::showProjection()
{
    m_model->setListSelected(m_library.selection().selectedList().has_value());
    m_model->setProjection(&m_library.search().projection());
    showSelection();
}

// Replaces Qt's selection with the library's for a window of rows around the screen. The cost
// depends on the viewport's height and not on the number of contacts, which lets it run at each
// scroll step.
void ContactTableView::showSelection()
{
    m_applyingSelection = true;
    QItemSelection selection;
    const QSet<QUuid> &ids = m_library.library().selectedContactIDs();
    const int rows = m_model->rowCount();
    const int lastColumn = m_model->columnCount() - 1;
    if (!ids.isEmpty() && lastColumn >= 0 && rows > 0) {
        // The rows on screen and a screenful either side, so that scrolling by a page and a
        // shift-click just off screen find them.
        const int page = std::max(1, viewport()->height() / rowHeight + 1);
        // rowAt() gives -1 when no row lies at the top of the viewport; the window then starts at
        // the first row.
        const int top = rowAt(0) < 0 ? 0 : rowAt(0);
        const int first = std::max(0, top - page);
        // With a viewport 680 px high, page is 680 / 34 + 1 = 21. If row 100 is at the top, first
        // is 79 and end is 143, so rows 79 to 142 are looked up.
        const int end = std::min(rows, top + 2 * page + 1);
        // Runs of selected rows as one range each.
        int start = -1;
        // Runs one step past the last row: at row == end, selected is false without a lookup,
        // which closes a run that reaches the end. Selected rows 80, 81, 82 and 90 become the
        // ranges 80 to 82 and 90 to 90.
        for (int row = first; row <= end; ++row) {
            const bool selected = row < end && ids.contains(m_model->contactAt(row).id);
            if (selected && start < 0) {
                start = row;
            } else if (!selected && start >= 0) {
                selection.append(QItemSelectionRange(m_model->index(start, 0), m_model->index(row - 1, lastColumn)));
                start = -1;
            }
        }
    }
    // An empty selection clears Qt's model here. The resulting selectionChanged() returns early
    // because of the flag, so the library doesn't lose the contacts outside the window.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_applyingSelection = false;
}

// Carries a change in Qt's selection over to the library as a difference. If A, B and C are
// selected, a search hides C, and a Ctrl-click takes A out, then B and C remain.
void ContactTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (m_applyingSelection)
        return;
    // Only what the click changed: selected contacts the search hides stay selected.
    QSet<QUuid> ids = m_library.library().selectedContactIDs();
    // The flag is read and lowered together, so it counts for one change. With 10,000 contacts
    // selected, a plain click makes Qt report as deselected only the rows it held; the difference
    // alone would leave the rest selected.
    if (std::exchange(m_clearing, false)) {
        // Qt's model held only the rows around the screen: every shown row leaves the selection,
        // and the new selection is what Qt's model holds now.
        for (int row = 0; row < m_model->rowCount(); ++row)
            ids.remove(m_model->contactAt(row).id);
        for (const QItemSelectionRange &range : selectionModel()->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                ids.insert(m_model->contactAt(row).id);
        }
    } else {
        for (const QItemSelectionRange &range : deselected) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                ids.remove(m_model->contactAt(row).id);
        }
        for (const QItemSelectionRange &range : selected) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                ids.insert(m_model->contactAt(row).id);
        }
    }
    // Keeps the library's signal from calling showSelection(), which would rewrite Qt's selection
    // while Qt is still reporting the change.
    m_applyingSelection = true;
    m_library.library().setSelectedContactIDs(ids);
    m_applyingSelection = false;
}

// Qt asks for the command before it applies it, so m_clearing is set by the time
// selectionChanged() runs. Each call overwrites the flag. The method is const in Qt, hence the
// mutable member.
QItemSelectionModel::SelectionFlags ContactTableView::selectionCommand(const QModelIndex &index,
                                                                       const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    m_clearing = flags.testFlag(QItemSelectionModel::Clear);
    return flags;
}

// Rebuilds the columns for the present width and optional names. The flag stays up from the model
// change to the end of the layout, so that no section move or resize on the way is stored as the
// user's. The sort mark and the selection come last, since both depend on the new column indexes.
void ContactTableView::showColumns()
{
    m_optionalNames = m_library.columns().visibleOptionalColumnNames();
    m_applyingColumns = true;
    m_model->setColumns(ContactTableModel::columnsFor(m_wide, m_optionalNames));
    horizontalHeader()->setSectionsMovable(m_wide);
    applyColumnLayout();
    m_applyingColumns = false;
    showSortIndicator();
    showSelection();
}

// Must run with m_applyingColumns set, after the model has its new columns. It restores the
// logical order, then sets the widths, then moves the sections into the stored order.
void ContactTableView::applyColumnLayout()
{
    QHeaderView *header = horizontalHeader();
    const QList<ContactTableColumn> &columns = m_model->columns();
    // Back to the model's order first: the header keeps visual positions across a reset.
    for (int logical = 0; logical < columns.size(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    // The narrow layout ignores the settings and uses the model's order and ideal widths.
    const ContactTableLayout stored = m_wide ? readContactTableLayout(m_settings) : ContactTableLayout{};
    m_ownWidths.clear();
    for (int logical = 0; logical < columns.size(); ++logical) {
        const ContactTableColumn &column = columns.at(logical);
        const int width = column.id.isEmpty() ? column.idealWidth : stored.widths.value(column.id, column.idealWidth);
        // A stored width can lie below the minimum, so it is raised here.
        m_ownWidths.append(std::max(width, column.minimumWidth));
        header->resizeSection(logical, m_ownWidths.constLast());
    }
    // The stored order of the columns there are, then the new ones; the actions stay last.
    QStringList order;
    // Stored ids without a column now are left out of this order but stay in the settings. With
    // the stored order email, optional.city, name and the columns name, email, optional.phone, the
    // result is email, name, optional.phone.
    for (const QString &id : stored.order) {
        if (std::any_of(columns.cbegin(), columns.cend(), [&id](const ContactTableColumn &c) { return c.id == id; }))
            order.append(id);
    }
    for (const ContactTableColumn &column : columns) {
        if (!column.id.isEmpty() && !order.contains(column.id))
            order.append(column.id);
    }
    // Filling from the left keeps finished positions in place, because a move to this position
    // shifts only the sections from here on. The search always finds a column, as both loops above
    // take just ids that exist.
    for (int position = 0; position < order.size(); ++position) {
        const auto found = std::find_if(columns.cbegin(), columns.cend(),
                                        [&](const ContactTableColumn &c) { return c.id == order.at(position); });
        const int logical = static_cast<int>(found - columns.cbegin());
        header->moveSection(header->visualIndex(logical), position);
    }
    fitColumns();
}

// A desktop table reaches the right edge of its view: the last column before the actions takes
// the width the others leave. A narrower view first takes width from every column toward its
// minimum, so the row actions stay in view; it scrolls sideways only past that.
void ContactTableView::fitColumns(int pinned)
{
    QHeaderView *header = horizontalHeader();
    const int count = header->count();
    // The header can have a new number of sections while m_ownWidths still describes the old ones;
    // there is nothing to fit until applyColumnLayout() has refilled it.
    if (count == 0 || m_ownWidths.size() != count)
        return;
    // The earlier value is put back at the end. applyColumnLayout() calls this with the flag
    // already up, and lowering it here would end the caller's protection too soon.
    const bool applying = std::exchange(m_applyingColumns, true);
    // A visual position, not a logical index: with four columns and the actions last, the fill is
    // position 2.
    int fill = count - 1;
    if (header->logicalIndex(fill) == m_model->columnOfKind(Kind::actions) && count > 1)
        fill = count - 2;
    QList<ContactColumnSpan> spans;
    // Spans go in visual order. A column with minimum 80 and own width 150 enters as 80 and 150,
    // but as 150 and 150 when pinned, so it has no room to shrink.
    for (int visual = 0; visual < count; ++visual) {
        const int logical = header->logicalIndex(visual);
        const int own = m_ownWidths.at(logical);
        spans.append({logical == pinned ? own : m_model->columns().at(logical).minimumWidth, own});
    }
    // The fitted widths go to the header alone. m_ownWidths keeps the wanted ones, so columns
    // squeezed by a narrow view get them back when it widens.
    const QList<int> widths = fitContactColumns(spans, fill, viewport()->width());
    for (int visual = 0; visual < count; ++visual)
        header->resizeSection(header->logicalIndex(visual), widths.at(visual));
    m_applyingColumns = applying;
}

// Gives the wanted width and not the fitted one on screen, which is used just when the column has
// no entry.
int ContactTableView::ownSectionSize(int logical) const
{
    return m_ownWidths.value(logical, horizontalHeader()->sectionSize(logical));
}

// Undoes a drag that put another column behind the actions. It lowers the flag outright instead of
// restoring it, so it must be called with the flag down, as the sectionMoved handler does.
void ContactTableView::keepActionsLast()
{
    const int actions = m_model->columnOfKind(Kind::actions);
    QHeaderView *header = horizontalHeader();
    if (actions < 0 || header->visualIndex(actions) == header->count() - 1)
        return;
    m_applyingColumns = true;
    header->moveSection(header->visualIndex(actions), header->count() - 1);
    m_applyingColumns = false;
}

// Starts from what is stored, so that the widths of columns not shown now survive the write. The
// narrow layout returns early, or it would replace the user's wide arrangement.
void ContactTableView::storeColumnLayout()
{
    if (!m_wide)
        return;
    ContactTableLayout stored = readContactTableLayout(m_settings);
    QHeaderView *header = horizontalHeader();
    QStringList order;
    for (int visual = 0; visual < header->count(); ++visual) {
        const ContactTableColumn &column = m_model->columns().at(header->logicalIndex(visual));
        if (column.id.isEmpty())
            continue;
        order.append(column.id);
        stored.widths.insert(column.id, ownSectionSize(header->logicalIndex(visual)));
    }
    // Columns not shown now keep their place at the end, for when they come back.
    for (const QString &id : stored.order) {
        if (!order.contains(id))
            order.append(id);
    }
    QJsonObject widths;
    for (auto it = stored.widths.constBegin(); it != stored.widths.constEnd(); ++it)
        widths.insert(it.key(), it.value());
    const QJsonObject json{{u"order"_s, QJsonArray::fromStringList(order)}, {u"widths"_s, widths}};
    m_settings.setValue(QString::fromLatin1(columnsKey),
                        QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}

// The columns are rebuilt only when the width crosses the limit: 859 px is narrow, 860 px wide.
// Other resizes refit the columns and extend the selection to rows that have come into view.
void ContactTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const bool wide = width() >= wideLayoutWidth;
    if (wide == m_wide) {
        fitColumns();
        showSelection();
        return;
    }
    m_wide = wide;
    showColumns();
}

// The index must be valid; the callers check that first.
ContactTableColumn::Kind ContactTableView::kindAt(const QModelIndex &index) const
{
    return m_model->columns().at(index.column()).kind;
}

void ContactTableView::sortByColumn(int section)
{
    if (section < 0 || section >= m_model->columns().size())
        return;
    const ContactTableColumn &column = m_model->columns().at(section);
    // Qt's header moves its arrow to the clicked section by itself, so a click on a column that
    // can't be sorted has to put it back.
    if (!column.isSortable()) {
        showSortIndicator();
        return;
    }
    const ContactSortField field = column.kind == Kind::name ? ContactSortField::name : ContactSortField::email;
    const ContactSortOrder &current = m_library.search().sortOrder();
    // Ascending unless this field already sorts ascending: from name ascending, a click on name
    // gives descending, and a click on the address gives address ascending.
    const bool ascending = current.isEmpty() || current.constFirst().field != field || !current.constFirst().ascending;
    m_library.search().setSortOrder({{field, ascending}});
    showSortIndicator();
}

// Shows the first entry of the sort order; section -1 means no arrow.
void ContactTableView::showSortIndicator()
{
    const ContactSortOrder &order = m_library.search().sortOrder();
    if (order.isEmpty()) {
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    const Kind kind = order.constFirst().field == ContactSortField::name ? Kind::name : Kind::email;
    horizontalHeader()->setSortIndicator(m_model->columnOfKind(kind),
                                         order.constFirst().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QSet<QUuid> ContactTableView::contextMenuContactIDs(const QPoint &viewportPoint) const
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return {};
    const QUuid id = m_model->contactAt(index.row()).id;
    const QSet<QUuid> &selection = m_library.library().selectedContactIDs();
    // With A and B selected, a right-click on A gives both and one on C gives C alone. The
    // selection itself doesn't change.
    return selection.contains(id) ? selection : QSet<QUuid>{id};
}

// The menu outlives this call, so its handlers hold copies of the ids, addresses and list id. An
// item chosen later thus acts on the contacts the menu was opened for, even if the selection has
// changed since.
QMenu *ContactTableView::makeContextMenu(const QSet<QUuid> &contactIDs)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(u"contact-table-menu"_s);
    ContactLibraryModel *library = &m_library.library();
    ContactSuppressionModel *suppression = &m_library.suppression();
    ContactRemovalModel *removal = &m_library.removal();
    if (contactIDs.size() == 1) {
        const QUuid id = *contactIDs.cbegin();
        connect(menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera kontakt…"))), &QAction::triggered, this,
                [library, id] { library->editContact(id); });
        menu->addSeparator();
    }
    const SuppressionItems items = suppression->suppressionItems(contactIDs);
    if (items.add) {
        const SuppressionItem add = *items.add;
        QAction *action = menu->addAction(SymbolIcons::icon(u"nosign"), add.title);
        action->setEnabled(add.enabled);
        action->setToolTip(add.help);
        connect(action, &QAction::triggered, this,
                [suppression, add] { suppression->addToSuppression(add.addresses); });
    }
    if (items.allow) {
        const SuppressionItem allow = *items.allow;
        QAction *action = menu->addAction(SymbolIcons::icon(u"checkmark.circle"), allow.title);
        action->setToolTip(allow.help);
        connect(action, &QAction::triggered, this,
                [suppression, allow] { suppression->requestAllowance(allow.addresses); });
    }
    menu->addSeparator();
    // Removal from the list is offered only while a list is selected; deletion from the registry
    // is always there and goes through requestDeletion().
    if (const std::optional<ContactList> list = m_library.selection().selectedList()) {
        const QUuid listID = list->id;
        connect(menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ta bort från listan"))), &QAction::triggered,
                this, [removal, contactIDs, listID] { removal->removeFromList(contactIDs, listID); });
        menu->addSeparator();
    }
    connect(menu->addAction(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Radera från kontaktregistret"))),
            &QAction::triggered, this, [removal, contactIDs] { removal->requestDeletion(contactIDs); });
    return menu;
}

void ContactTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_library.library().selectedContactIDs().size() == 1 && event->modifiers() == Qt::NoModifier) {
            m_library.library().editSelectedContact();
            event->accept();
        } else {
            // Passed on (a default button of the window may take it).
            event->ignore();
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

// Grip and button presses are taken before Qt sees them, so a button press leaves the selection as
// it is. Any other press goes to QTableView, which selects rows and reports through
// selectionChanged().
void ContactTableView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    if (event->button() == Qt::LeftButton && index.isValid()) {
        const QRect cell = visualRect(index);
        const QUuid id = m_model->contactAt(index.row()).id;
        if (kindAt(index) == Kind::name && ContactTableDelegate::gripRect(cell).contains(point)) {
            m_gripContactID = id;
            const bool extend = m_gesture.press(event->position(), event->modifiers().testFlag(Qt::ControlModifier));
            // Set without m_applyingSelection on purpose: Qt's model knows nothing of this press,
            // and the library's signal has to bring it up to date.
            m_library.library().setSelectedContactIDs(
                selectFromDragHandle(m_library.library().selectedContactIDs(), id, extend));
            // QTableView's press handling is skipped here, so the focus is set by hand.
            setFocus(Qt::MouseFocusReason);
            event->accept();
            return;
        }
        if (kindAt(index) == Kind::actions) {
            const ContactRowActions::Button button = ContactRowActions::buttonAt(cell, point);
            if (button != ContactRowActions::Button::none) {
                // Only remembered here; the action runs on release, if the pointer is still on the
                // same button.
                m_pressedAction = {id, index.row(), button};
                event->accept();
                return;
            }
        }
    }
    QTableView::mousePressEvent(event);
}

void ContactTableView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_gesture.state() != ContactDragGesture::State::idle) {
        event->accept();
        // False until the gesture counts as a drag. Until then the moves are swallowed, so Qt
        // doesn't select rows along the way.
        if (!m_gesture.move(event->position()))
            return;
        const QSet<QUuid> ids = dragContactIDs(m_gripContactID, m_library.library().selectedContactIDs());
        m_starter(this, ContactDragPayload{QList<QUuid>(ids.cbegin(), ids.cend())});
        // The starter returns when the drag is over.
        m_gesture.dragEnded();
        return;
    }
    // Moves with a row button held down are kept from Qt, which would otherwise start selecting
    // rows.
    if (m_pressedAction.button != ContactRowActions::Button::none) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void ContactTableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_gesture.state() != ContactDragGesture::State::idle) {
        m_gesture.release();
        event->accept();
        return;
    }
    if (m_pressedAction.button != ContactRowActions::Button::none) {
        // Cleared before any of the returns below, so that no path leaves a button held down for
        // the next mouse event.
        const PressedAction pressed = std::exchange(m_pressedAction, PressedAction{});
        const QPoint point = event->position().toPoint();
        const QModelIndex index = indexAt(point);
        event->accept();
        // A press that leaves its button before the release does nothing, as a button's would.
        if (!index.isValid() || index.row() != pressed.row || kindAt(index) != Kind::actions
            || ContactRowActions::buttonAt(visualRect(index), point) != pressed.button)
            return;
        if (pressed.button == ContactRowActions::Button::edit)
            m_library.library().editContact(pressed.contactID);
        else
            m_library.removal().removeContacts({pressed.contactID});
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

// Takes viewport coordinates and tests them against rectangles from the delegate; an empty text
// means no tip. The badge's place depends on whether the address has a mark, so the mark is worked
// out first.
QString ContactTableView::helpAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const QRect cell = visualRect(index);
    const SavedContact &contact = m_model->contactAt(index.row());
    switch (kindAt(index)) {
    case Kind::name:
        return ContactTableDelegate::gripRect(cell).contains(point) ? dragHandleHelp() : QString();
    case Kind::email: {
        const EmailMark mark = emailMark(contact.email);
        if (ContactTableDelegate::emailMarkRect(cell, mark != EmailMark::none).contains(point))
            return emailMarkHelp(mark);
        if (index.data(ContactTableModel::suppressedRole).toBool()
            && ContactTableDelegate::badgeRect(cell, mark != EmailMark::none, font()).contains(point))
            return suppressionBadgeHelp();
        return {};
    }
    case Kind::optional:
        if (index.data(ContactTableModel::senderMarkRole).toBool()
            && ContactTableDelegate::senderMarkRect(cell).contains(point))
            return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avsändaradressen verkar vara felaktig"));
        return {};
    case Kind::actions: {
        const QString shown = outsideText(contact.displayName());
        // The label differs between removing from a list and deleting, so the tip needs to know
        // whether a list is selected.
        const ContactRowActions actions(shown, false, deleteLabel(shown, m_model->isListSelected()));
        const QString tip = actions.toolTip(ContactRowActions::buttonAt(cell, point));
        // Escaped inside rich text, so that a name is never read as markup.
        return tip.isEmpty() ? tip : u"<qt>"_s + tip.toHtmlEscaped() + u"</qt>"_s;
    }
    }
    return {};
}

bool ContactTableView::viewportEvent(QEvent *event)
{
    // The viewport narrows without the table doing so when the vertical scroll bar comes.
    if (event->type() == QEvent::Resize) {
        // Qt handles the resize first, so that fitColumns() reads a settled viewport width.
        const bool handled = QTableView::viewportEvent(event);
        fitColumns();
        return handled;
    }
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The event is addressed to the viewport, so its position fits indexAt() without
        // conversion.
        const QString text = helpAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}

} // namespace kestrelay
