#pragma once

#include <QStyledItemDelegate>

// Paints one row of the recipient picker: a check for the chosen recipient or an empty circle,
// then the display name in medium weight over the detail line (company · e-mail) in a smaller,
// secondary text, each on one line. The whole row is the click target. GUI thread only.

namespace kestrelay {

class ReviewRecipientRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int iconSize = 16;
    static constexpr int iconSpacing = 10;
    static constexpr int lineSpacing = 2;
    static constexpr int horizontalMargin = 10;
    static constexpr int verticalMargin = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QFont nameFont(const QFont &base);
    static QFont detailFont(const QFont &base);
};

} // namespace kestrelay
