#include "views/components/RowOrColumnBox.h"

#include <QBoxLayout>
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

QBoxLayout *newBox(QBoxLayout::Direction direction, int spacing)
{
    auto *box = new QBoxLayout(direction);
    box->setSpacing(spacing);
    // The widget's own minimum is the column's; the layout must not impose the row's.
    box->setSizeConstraint(QLayout::SetNoConstraint);
    return box;
}

} // namespace

RowOrColumnBox::RowOrColumnBox(int spacing, QWidget *parent)
    : FirstFitStack(parent)
    , m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    addArrangement({[this] { return rowWidth(); }, [this] { return buildRow(); }});
    addArrangement({[] { return 0; }, [this] { return buildColumn(); }});
}

void RowOrColumnBox::addWidget(QWidget *widget)
{
    widget->setParent(this);
    m_items.append({widget});
    rebuild();
}

void RowOrColumnBox::addStretch()
{
    m_items.append({nullptr, true});
    rebuild();
}

QBoxLayout *RowOrColumnBox::buildRow() const
{
    QBoxLayout *row = newBox(QBoxLayout::LeftToRight, m_spacing);
    bool flexible = false;
    for (const Item &item : m_items) {
        if (item.stretch) {
            row->addStretch(1);
            flexible = true;
            continue;
        }
        QWidget *widget = item.widget;
        if (!widget)
            continue;
        // Text that wraps takes the row's spare width, so that it stays on one line there.
        const int stretch = widget->hasHeightForWidth() ? 1 : 0;
        flexible = flexible || stretch > 0;
        row->addWidget(widget, stretch, Qt::AlignVCenter);
    }
    // Items keep their preferred widths; the space at the trailing end takes what is left when no
    // item or stretch does.
    row->addStretch(flexible ? 0 : 1);
    return row;
}

QBoxLayout *RowOrColumnBox::buildColumn() const
{
    QBoxLayout *column = newBox(QBoxLayout::TopToBottom, m_spacing);
    for (const Item &item : m_items) {
        QWidget *widget = item.widget;
        if (!widget)
            continue;
        // Text that wraps takes the column's whole width, so that it wraps there and gets the
        // height for it; everything else stands at the leading edge.
        column->addWidget(widget, 0, widget->hasHeightForWidth() ? Qt::Alignment() : Qt::AlignLeft);
    }
    return column;
}

int RowOrColumnBox::rowWidth() const
{
    int width = 0;
    int items = 0;
    for (const Item &item : m_items) {
        const QWidget *widget = item.widget;
        if (!widget || widget->isHidden())
            continue;
        width += preferredWidth(widget);
        ++items;
    }
    return width + qMax(0, items - 1) * m_spacing;
}

QSize RowOrColumnBox::minimumSizeHint() const
{
    int width = 0;
    for (const Item &item : m_items) {
        if (const QWidget *widget = item.widget; widget && !widget->isHidden())
            width = qMax(width, widget->minimumSizeHint().width());
    }
    return QSize(width, layout() ? layout()->minimumSize().height() : 0);
}

} // namespace kestrelay
