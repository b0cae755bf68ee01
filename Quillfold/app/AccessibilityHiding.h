#pragma once

class QWidget;

// Hides a widget and everything in it from assistive technology while it stays on screen, as a
// dimmed, inert sidebar behind a gate must be. Qt 6.4 has no such flag, so an accessibility
// factory answers for the widgets that opted in with prepare(): while hidden, the widget reports
// itself invisible and without children. GUI thread only.
namespace kestrelay::AccessibilityHiding {

// Must run before assistive technology first asks for the widget (best: right after making it).
void prepare(QWidget &widget);
void setHidden(QWidget &widget, bool hidden);
bool isHidden(const QWidget &widget);

} // namespace kestrelay::AccessibilityHiding
