#pragma once

#include <QStyledItemDelegate>

// Paints one row of the time-zone picker: the city over the detail line (generic name · offset)
// in a smaller, secondary text, each on one line, and a check mark at the end of the chosen
// zone's row. The whole row is the click target. GUI thread only.

namespace kestrelay {

class TimeZoneRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int checkSize = 14;
    static constexpr int spacing = 10;
    static constexpr int lineSpacing = 2;
    static constexpr int horizontalMargin = 12;
    static constexpr int verticalMargin = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace kestrelay
