#pragma once

#include "contacts/ContactDragPayload.h"
#include "contacts/ContactList.h"
#include "views/contacts/ContactDropTarget.h"

#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;

// One saved contact list in the sidebar ("contact-list-row"): its symbol, name, member count and a
// delete button ("contact-list-delete") that can be seen and pressed only while the row is hovered
// or chosen; otherwise it is hidden, so a click there reaches the row (and selects it) and
// assistive technology does not find it. The row takes contact drags: while one is over it the
// row is tinted with the accent colour, and a drop hands the decoded payload on. Anything else
// dragged over it is refused without a tint. Made anew whenever the lists change.
namespace kestrelay {

class ContactListSidebarRow : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        // Asks to confirm deleting the list (the delete button, "Radera lista").
        std::function<void()> askToDelete;
        std::function<void(const ContactDragPayload &)> addDroppedContacts;
        // Whether the delete button shows, given whether the pointer is over the row.
        std::function<bool(bool hovered)> revealsDelete;
    };

    static constexpr qreal dropHighlightOpacity = 0.16;

    ContactListSidebarRow(const ContactList &list, Actions actions, QWidget *parent = nullptr);

    const ContactList &list() const { return m_list; }
    bool isDropTargeted() const { return m_dropTargeted; }
    // Shows or hides the delete button again (the choice changed).
    void updateDeleteButton();
    // The row's context menu, not shown: one destructive item, "Radera lista"
    // ("contact-list-delete-action"). The caller owns it.
    QMenu *makeContextMenu();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void setDropTargeted(bool targeted);

    ContactList m_list;
    Actions m_actions;
    ContactDropTarget m_dropTarget;
    QToolButton *m_delete = nullptr;
    bool m_hovered = false;
    bool m_dropTargeted = false;
};

} // namespace kestrelay
