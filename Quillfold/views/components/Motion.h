#pragma once

#include <QEasingCurve>

class QPropertyAnimation;
class QWidget;

// How the screens move. Each kind of change has one duration and curve, and nothing moves while
// the user asks for reduced motion: callers pass `animated` false then (and for a window's first
// picture), and the widget takes its end state at once.
//
// Each motion is a QPropertyAnimation owned by the widget it moves and deleted when it stops; a
// new motion of the same kind on a widget takes over from where the running one has got to.
// Tests read a motion's setup through fadeOf() and heightMotionOf(), and finish one at once with
// setCurrentTime(duration()), so none waits for real time. GUI thread only.

namespace kestrelay::Motion {

struct Timing
{
    int milliseconds;
    QEasingCurve::Type curve;
};

// The root view's change between a gate (terms, setup assistant) and the campaigns: the gate views,
// the sidebar's dimming, its footer and the add button, together, ease-in-out over 0.18 s.
inline constexpr Timing gateChange{180, QEasingCurve::InOutQuad};
// The compose step's sections opening and closing, the wide sender card expanding, and the
// message card's content when the variant hint comes or goes: ease-in-out over 0.16 s.
inline constexpr Timing sectionChange{160, QEasingCurve::InOutQuad};

// Shows the widget and fades it in from transparent (from where a running fade has got to).
QPropertyAnimation *fadeIn(QWidget &widget, Timing timing, bool animated);
// Fades the widget out and hides it at the end.
QPropertyAnimation *fadeOut(QWidget &widget, Timing timing, bool animated);
// Shows the widget and lets its height grow from `fromHeight` (from where a running height motion
// has got to) to the height it asks for, so what lies below it moves down with it.
QPropertyAnimation *unfold(QWidget &widget, Timing timing, bool animated, int fromHeight = 0);
// Lets the widget's height shrink to nothing, then hides it.
QPropertyAnimation *fold(QWidget &widget, Timing timing, bool animated);

// The running motion of that kind on the widget; nullptr when none runs.
QPropertyAnimation *fadeOf(const QWidget &widget);
QPropertyAnimation *heightMotionOf(const QWidget &widget);

} // namespace kestrelay::Motion
