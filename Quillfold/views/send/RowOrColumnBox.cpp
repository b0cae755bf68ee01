#include "views/send/RowOrColumnBox.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace kestrelay {

namespace {

int preferredWidth(const QWidget *widget)
{
    // A wrapping label's size hint is a guess at a pleasant paragraph; a row needs its one line.
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap()) {
        const QMargins margins = label->contentsMargins();
        return label->fontMetrics().horizontalAdvance(label->text()) + margins.left() + margins.right()
            + 2 * label->margin() + 1;
    }
    return widget->sizeHint().width();
}

// A row centres its items vertically; a column puts them at the leading edge, except text that
// wraps, which takes the column's whole width so that it wraps there and gets the height for it.
Qt::Alignment alignment(const QWidget *widget, bool row)
{
    if (row)
        return Qt::AlignVCenter;
    return widget->hasHeightForWidth() ? Qt::Alignment() : Qt::AlignLeft;
}

} // namespace

RowOrColumnBox::RowOrColumnBox(int spacing, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
    // The widget's own minimum is the column's; the layout must not impose the row's.
    m_layout->setSizeConstraint(QLayout::SetNoConstraint);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Items keep their preferred widths; what is left stays empty at the trailing end.
    m_layout->addStretch(1);
}

void RowOrColumnBox::addWidget(QWidget *widget)
{
    // Text that wraps takes the row's spare width, so that it stays on one line there.
    m_layout->insertWidget(m_layout->count() - 1, widget, widget->hasHeightForWidth() ? 1 : 0,
                           alignment(widget, isRow()));
    keepTrailingSpaceLast();
    arrange();
}

void RowOrColumnBox::addStretch()
{
    m_layout->insertStretch(m_layout->count() - 1, 1);
    keepTrailingSpaceLast();
}

void RowOrColumnBox::keepTrailingSpaceLast()
{
    const int trailing = m_layout->count() - 1;
    bool flexible = false;
    for (int i = 0; i < trailing; ++i)
        flexible = flexible || m_layout->stretch(i) > 0;
    m_layout->setStretch(trailing, flexible ? 0 : 1);
}

bool RowOrColumnBox::isRow() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

int RowOrColumnBox::rowWidth() const
{
    int width = 0;
    int items = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        const QWidget *widget = m_layout->itemAt(i)->widget();
        if (!widget || widget->isHidden())
            continue;
        width += preferredWidth(widget);
        ++items;
    }
    return width + qMax(0, items - 1) * m_layout->spacing();
}

QSize RowOrColumnBox::sizeHint() const
{
    return QSize(rowWidth(), m_layout->sizeHint().height());
}

QSize RowOrColumnBox::minimumSizeHint() const
{
    int width = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (const QWidget *widget = m_layout->itemAt(i)->widget(); widget && !widget->isHidden())
            width = qMax(width, widget->minimumSizeHint().width());
    }
    return QSize(width, m_layout->minimumSize().height());
}

bool RowOrColumnBox::hasHeightForWidth() const
{
    return m_layout->hasHeightForWidth();
}

int RowOrColumnBox::heightForWidth(int width) const
{
    return m_layout->totalHeightForWidth(width);
}

void RowOrColumnBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

bool RowOrColumnBox::event(QEvent *event)
{
    // A child shown, hidden or given new text changes the row's width.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void RowOrColumnBox::arrange()
{
    const bool row = width() >= rowWidth();
    const QBoxLayout::Direction direction = row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_layout->direction() == direction)
        return;
    // Setting an alignment invalidates the layout, and so comes back here: only on a switch.
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget())
            m_layout->setAlignment(widget, alignment(widget, row));
    }
    m_layout->setDirection(direction);
    updateGeometry();
}

} // namespace kestrelay
