#pragma once

#include <QPointF>

#include <optional>

// What one press on a contact row's grip does: the press selects (extending the selection with
// Ctrl held), and moving 3 px or more from where it began starts one drag, never a second for the
// same press. Releasing the button, or the end of the drag, makes the grip idle again. A plain
// value driven by the grip's mouse events, so the rule is tested without a mouse.

namespace kestrelay {

class ContactDragGesture
{
public:
    enum class State { idle, pressed, dragging };
    static constexpr qreal dragDistance = 3.0;

    State state() const;
    // Returns the `extend` flag the selection is to be called with.
    bool press(QPointF position, bool extend);
    // True exactly when this move starts the drag.
    bool move(QPointF position);
    void release();
    void dragEnded();

private:
    std::optional<QPointF> m_pressedAt;
    bool m_dragging = false;
};

} // namespace kestrelay
