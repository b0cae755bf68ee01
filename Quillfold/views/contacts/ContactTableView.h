#pragma once

#include "contacts/ContactDragPayload.h"
#include "views/contacts/ContactDragGesture.h"
#include "views/contacts/ContactRowActions.h"
#include "views/contacts/ContactTableModel.h"

#include <QTableView>

#include <functional>

class QMenu;

// The contacts table of the library ("contact-table"): the projection's rows, wide (from 860 px of
// its own width: optional columns, which the user may reorder and resize) or narrow (name,
// address, actions), its columns shrunk toward their minimums before it scrolls sideways. A
// header click sorts by name or address, a second click reverses. The
// library's selectedContactIDs is the selection: the table mirrors it into Qt's selection model
// for the rows around the screen only (as ranges; a selection model answers "is this row
// selected" by going through all its ranges, which for 10,000 scattered rows costs a frame per
// screenful), and hands the library each click's change, so contacts a search hides stay
// selected. Rows carry a context menu, Delete and Backspace remove the
// selection, Return opens the editor of a single selected contact. The cells are painted; the
// table's own mouse handling drives each row's grip (select, then drag at 3 px) and its edit and
// remove buttons. The wide layout's order and widths are kept in the settings by column id.
// GUI thread only.

namespace kestrelay {

class ContactLibraryModels;
class SettingsStore;

// Runs the drag of contacts from a grip and returns when the drag is over, so tests need no
// nested drag loop.
using ContactDragStarter = std::function<void(QWidget *source, const ContactDragPayload &payload)>;

class ContactTableView : public QTableView
{
    Q_OBJECT

public:
    static constexpr int wideLayoutWidth = 860;
    static constexpr int rowHeight = 34;
    static constexpr char columnsKey[] = "kestrelay.contactTableColumns";

    // `settings` keeps the wide layout's column order and widths.
    ContactTableView(ContactLibraryModels &library, SettingsStore &settings, QWidget *parent = nullptr);

    ContactTableModel &tableModel() { return *m_model; }
    bool isWide() const { return m_wide; }
    void setDragStarter(ContactDragStarter starter) { m_starter = std::move(starter); }
    // The drag the grips start: only the payload's data, the "person.2.fill" symbol as its
    // picture, and copy as its one action.
    static void startDrag(QWidget *source, const ContactDragPayload &payload);

    // The contacts a context menu at this point of the viewport acts on: the clicked row, or the
    // selection when the row is selected; none on empty space.
    QSet<QUuid> contextMenuContactIDs(const QPoint &viewportPoint) const;
    // A new menu for these contacts, parented to the table.
    QMenu *makeContextMenu(const QSet<QUuid> &contactIDs);

    // Applies the library's rows, selection and columns again (after a new projection).
    void showProjection();
    void showSelection();
    void showColumns();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    struct PressedAction
    {
        QUuid contactID;
        int row = -1;
        ContactRowActions::Button button = ContactRowActions::Button::none;
    };

    ContactTableColumn::Kind kindAt(const QModelIndex &index) const;
    void sortByColumn(int section);
    void showSortIndicator();
    void applyColumnLayout();
    void storeColumnLayout();
    void keepActionsLast();
    // Shares the view's width among the columns (see ContactColumnFit); `pinned` (a logical
    // column) keeps its own width, as while the user drags its edge.
    void fitColumns(int pinned = -1);
    int ownSectionSize(int logical) const;
    QString helpAt(const QPoint &viewportPoint) const;

    ContactLibraryModels &m_library;
    SettingsStore &m_settings;
    ContactTableModel *m_model;
    bool m_wide = false;
    QStringList m_optionalNames;
    bool m_applyingSelection = false;
    // The user's last selection command started by clearing the selection (a plain click, an
    // arrow key): the shown rows leave the selection, not only those Qt's model held.
    mutable bool m_clearing = false;
    bool m_applyingColumns = false;
    // Each column's width of its own by logical index (its ideal, stored or dragged width): what
    // the settings keep and what the fitting starts from.
    QList<int> m_ownWidths;
    ContactDragGesture m_gesture;
    QUuid m_gripContactID;
    PressedAction m_pressedAction;
    ContactDragStarter m_starter = &ContactTableView::startDrag;
};

} // namespace kestrelay
