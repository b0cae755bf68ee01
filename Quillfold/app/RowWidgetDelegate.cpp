/*
 * Sizes and paints list rows whose content is an index widget. The view asks sizeHint for the room
 * a row needs and paint draws beneath the widget; neither keeps state of its own.
 */
#include "app/RowWidgetDelegate.h"

#include "views/components/ReadableColours.h"

#include <QAbstractItemView>
#include <QPainter>

namespace kestrelay {

void RowWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The base class is not called, so the item's own text is never drawn behind the widget.
    if (!(option.state & QStyle::State_Selected))
        return;
    QColor highlight = option.palette.color(QPalette::Highlight);
    highlight.setAlphaF(float(ReadableColours::chosenRowTint));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(highlight);
    // Inset on each side: a 200 by 40 row gets a 192 by 38 highlight.
    painter->drawRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), highlightRadius, highlightRadius);
    painter->restore();
}

QSize RowWidgetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The index widgets are reached through the parent, so the delegate must be created with the
    // view as its parent; otherwise the standard hint applies.
    const auto *view = qobject_cast<const QAbstractItemView *>(parent());
    // As wide as the list, so a row's own width never pushes its end out of sight.
    if (QWidget *row = view ? view->indexWidget(index) : nullptr)
        return QSize(view->viewport()->width(), row->sizeHint().height());
    return QStyledItemDelegate::sizeHint(option, index);
}

} // namespace kestrelay
