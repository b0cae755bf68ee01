/*
 * Answers the drag events a widget passes on: entering and moving are judged by the offered data
 * type alone, while a drop is decoded in full before anything is performed.
 */
#include "views/contacts/ContactDropTarget.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace kestrelay {

namespace {

bool acceptContactDrag(QDropEvent &event)
{
    if (!ContactDragPayload::canDecode(*event.mimeData())) {
        event.ignore();
        return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
}

} // namespace

ContactDropTarget::ContactDropTarget(std::function<void(bool)> targeted,
                                     std::function<void(const ContactDragPayload &)> performDrop)
    : m_targeted(std::move(targeted))
    , m_performDrop(std::move(performDrop))
{}

void ContactDropTarget::dragEnter(QDragEnterEvent &event)
{
    if (acceptContactDrag(event) && m_targeted)
        m_targeted(true);
}

void ContactDropTarget::dragMove(QDragMoveEvent &event)
{
    // Each move needs its own answer; `targeted` was told on entering and is not told again.
    acceptContactDrag(event);
}

void ContactDropTarget::dragLeave(QDragLeaveEvent &event)
{
    event.accept();
    if (m_targeted)
        m_targeted(false);
}

void ContactDropTarget::drop(QDropEvent &event)
{
    const std::optional<ContactDragPayload> payload = ContactDragPayload::fromMimeData(*event.mimeData());
    // Data can offer the contact type and still fail to parse; such a drop is ignored, and the
    // highlight is cleared all the same.
    if (payload) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
        if (m_performDrop)
            m_performDrop(*payload);
    } else {
        event.ignore();
    }
    if (m_targeted)
        m_targeted(false);
}

} // namespace kestrelay
