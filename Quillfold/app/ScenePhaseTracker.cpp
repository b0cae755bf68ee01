/*
 * Turns the events of one window into phase changes. The event filter works out the phase afresh
 * from the window's present state, and report compares it with the stored one, so repeated events
 * emit nothing.
 */
#include "app/ScenePhaseTracker.h"

#include <QEvent>
#include <QWidget>

namespace kestrelay {

ScenePhaseTracker::ScenePhaseTracker(QObject *parent)
    : QObject(parent)
{}

ScenePhase ScenePhaseTracker::phaseFor(bool visible, bool minimised, bool active)
{
    // Being out of sight outranks activation: a minimised window counts as background even if it
    // is still flagged active.
    if (!visible || minimised)
        return ScenePhase::background;
    return active ? ScenePhase::active : ScenePhase::inactive;
}

// Replaces the window watched before; the argument must not be null. A window already on screen is
// reported at once, since its show event has passed.
void ScenePhaseTracker::watch(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->installEventFilter(this);
    if (window->isVisible())
        report(phaseFor(true, window->isMinimized(), window->isActiveWindow()));
}

void ScenePhaseTracker::report(ScenePhase phase)
{
    if (!m_phase) {
        m_phase = phase;
        return;
    }
    if (*m_phase == phase)
        return;
    const ScenePhase old = *m_phase;
    // Stored before the signal, so a slot that calls phase() sees the new value.
    m_phase = phase;
    emit phaseChanged(old, phase);
}

bool ScenePhaseTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ActivationChange:
        case QEvent::WindowStateChange:
            report(phaseFor(m_window->isVisible(), m_window->isMinimized(), m_window->isActiveWindow()));
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrelay
