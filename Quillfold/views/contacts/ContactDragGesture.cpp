/*
 * Derives the grip's state from two fields: where the press began, and whether its drag has
 * started.
 */
#include "views/contacts/ContactDragGesture.h"

#include <cmath>

namespace kestrelay {

ContactDragGesture::State ContactDragGesture::state() const
{
    if (m_dragging)
        return State::dragging;
    return m_pressedAt ? State::pressed : State::idle;
}

bool ContactDragGesture::press(QPointF position, bool extend)
{
    m_dragging = false;
    m_pressedAt = position;
    return extend;
}

bool ContactDragGesture::move(QPointF position)
{
    if (!m_pressedAt || m_dragging)
        return false;
    // Measured in a straight line from the press, not from the last move: (2, 2) is about 2.83 and
    // starts nothing, (3, 0) does.
    const QPointF delta = position - *m_pressedAt;
    if (std::hypot(delta.x(), delta.y()) < dragDistance)
        return false;
    m_dragging = true;
    return true;
}

void ContactDragGesture::release()
{
    m_pressedAt.reset();
    m_dragging = false;
}

void ContactDragGesture::dragEnded()
{
    release();
}

} // namespace kestrelay
