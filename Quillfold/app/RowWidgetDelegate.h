#pragma once

#include <QStyledItemDelegate>

// For lists whose rows are widgets of their own (index widgets): a row is as tall as its widget
// wants to be, and the delegate paints only what lies under the widget, a soft rounded highlight
// for the chosen row, so the row's text keeps its colours.
namespace kestrelay {

class RowWidgetDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int highlightRadius = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace kestrelay
