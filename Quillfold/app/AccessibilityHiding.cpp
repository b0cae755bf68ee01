/*
 * Answers accessibility queries for opted-in widgets from a dynamic property kept on the widget
 * itself. prepare() installs the factory and sets the property, the factory gives such a widget a
 * HidableAccessible, and setHidden() changes the value that each later query reads afresh.
 */
#include "app/AccessibilityHiding.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace kestrelay::AccessibilityHiding {

namespace {

constexpr char hiddenProperty[] = "kestrelayAccessibilityHidden";

class HidableAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (isHidden(*widget()))
            state.invisible = true;
        return state;
    }
    int childCount() const override { return isHidden(*widget()) ? 0 : QAccessibleWidget::childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        return isHidden(*widget()) ? nullptr : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return isHidden(*widget()) ? -1 : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        return isHidden(*widget()) ? nullptr : QAccessibleWidget::childAt(x, y);
    }
};

// Tests that the property is present, not that it is true, so a prepared widget that is shown now
// still gets the interface that can hide it later. Null leaves the object to Qt's other factories.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(hiddenProperty).isValid())
        return new HidableAccessible(widget);
    return nullptr;
}

} // namespace

void prepare(QWidget &widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
    // False but valid, which is what the factory looks for.
    widget.setProperty(hiddenProperty, false);
}

void setHidden(QWidget &widget, bool hidden)
{
    if (isHidden(widget) == hidden)
        return;
    // Set before the event goes out: the event only names the flag that changed, and a listener
    // reads the new value through state().
    widget.setProperty(hiddenProperty, hidden);
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

bool isHidden(const QWidget &widget)
{
    // A property that was never set reads as false, so an unprepared widget counts as shown.
    return widget.property(hiddenProperty).toBool();
}

} // namespace kestrelay::AccessibilityHiding
