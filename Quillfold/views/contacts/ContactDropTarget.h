#pragma once

#include "contacts/ContactDragPayload.h"

#include <functional>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;

// Takes contact drags for a widget that contacts can be dropped on (a saved list's row): only
// drags whose data offers the contact type are accepted, as a copy; `targeted` is told true when
// one enters and false when it leaves and after every drop, and `performDrop` gets the decoded
// payload of a drop whose data parses. Anything else is refused and lights nothing. The widget
// passes its drag events on. GUI thread only.

namespace kestrelay {

class ContactDropTarget
{
public:
    ContactDropTarget(std::function<void(bool)> targeted, std::function<void(const ContactDragPayload &)> performDrop);

    void dragEnter(QDragEnterEvent &event);
    void dragMove(QDragMoveEvent &event);
    void dragLeave(QDragLeaveEvent &event);
    void drop(QDropEvent &event);

private:
    std::function<void(bool)> m_targeted;
    std::function<void(const ContactDragPayload &)> m_performDrop;
};

} // namespace kestrelay
