#pragma once

#include "app/ScenePhase.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

// Follows the phase of one window: active while it is the active window, background while it is
// minimised or hidden, inactive otherwise. The phase in which the window is first shown is only
// recorded; every later change is reported. A window can be watched, or the phase reported
// directly (tests). GUI thread only.
namespace kestrelay {

class ScenePhaseTracker : public QObject
{
    Q_OBJECT

public:
    explicit ScenePhaseTracker(QObject *parent = nullptr);

    static ScenePhase phaseFor(bool visible, bool minimised, bool active);

    // Reports the phase of `window` from now on, on its show, hide, activation and state events.
    void watch(QWidget *window);
    // The window is now in `phase`: the first report is the first show and emits nothing.
    void report(ScenePhase phase);

    // None before the first show.
    std::optional<ScenePhase> phase() const { return m_phase; }

signals:
    void phaseChanged(kestrelay::ScenePhase oldPhase, kestrelay::ScenePhase newPhase);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::optional<ScenePhase> m_phase;
};

} // namespace kestrelay
