#include "views/components/FirstFitStack.h"

#include <QEvent>
#include <QLayout>

namespace kestrelay {

FirstFitStack::FirstFitStack(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FirstFitStack::addArrangement(Arrangement arrangement)
{
    m_arrangements.append(std::move(arrangement));
    if (m_current < 0)
        show(0);
    else
        rearrange();
}

int FirstFitStack::fittingArrangement(int width) const
{
    for (qsizetype i = 0; i < m_arrangements.size(); ++i) {
        if (m_arrangements.at(i).idealWidth() <= width)
            return static_cast<int>(i);
    }
    return static_cast<int>(m_arrangements.size()) - 1;
}

void FirstFitStack::rearrange()
{
    if (m_arrangements.isEmpty() || m_arranging)
        return;
    show(fittingArrangement(width()));
}

void FirstFitStack::rebuild()
{
    if (m_arranging)
        return;
    m_current = -1;
    rearrange();
}

void FirstFitStack::show(int index)
{
    if (index == m_current || index < 0)
        return;
    m_arranging = true;
    delete layout();
    QLayout *built = m_arrangements.at(index).build();
    built->setContentsMargins(0, 0, 0, 0);
    setLayout(built);
    m_current = index;
    // Places the widgets now: they still stand where the old arrangement put them.
    built->activate();
    m_arranging = false;
    updateGeometry();
}

QSize FirstFitStack::sizeHint() const
{
    // Asks for the first arrangement's room; the surrounding layout decides what it gets.
    const int ideal = m_arrangements.isEmpty() ? 0 : m_arrangements.constFirst().idealWidth();
    return QSize(ideal, layout() ? layout()->sizeHint().height() : 0);
}

QSize FirstFitStack::minimumSizeHint() const
{
    // Narrow enough for the last arrangement to be chosen; as tall as the current one needs.
    return QSize(0, layout() ? layout()->minimumSize().height() : 0);
}

bool FirstFitStack::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int FirstFitStack::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : 0;
}

void FirstFitStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rearrange();
}

bool FirstFitStack::event(QEvent *event)
{
    // A widget shown, hidden or given a new text changes the widths the arrangements need.
    if (event->type() == QEvent::LayoutRequest)
        rearrange();
    return QWidget::event(event);
}

} // namespace kestrelay
