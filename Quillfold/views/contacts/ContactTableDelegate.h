#pragma once

#include <QSize>
#include <QStyledItemDelegate>

// Paints every cell of the contacts table, so rows cost no widgets: the name with its grip, the
// address with the "Skicka inte" badge and its mark, the optional fields (the sender with its
// mark) and the row actions. An empty value shows "—" in the secondary colour. The table asks
// here where the grip, badge and marks lie, to answer clicks and help requests. GUI thread only.

namespace kestrelay {

class ContactTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The grip in the name cell, which selects its row and drags contacts onto a list.
    static constexpr QSize gripSize{30, 28};
    static constexpr int gripSpacing = 8;
    static constexpr int markSide = 14;
    static constexpr int markSpacing = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect gripRect(const QRect &cell);
    // Where the address cell's mark and badge are painted (empty when the cell has none).
    static QRect emailMarkRect(const QRect &cell, bool hasMark);
    static QRect badgeRect(const QRect &cell, bool hasMark, const QFont &font);
    static QRect senderMarkRect(const QRect &cell);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                   const QRect &area) const;
};

} // namespace kestrelay
