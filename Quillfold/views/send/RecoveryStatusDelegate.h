#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Draws the status column of the recovery table: the status badge and, under it, the status
// message in a smaller secondary text, at most two lines, the second elided. The model gives the
// whole message as the tooltip. Other columns are drawn as usual. GUI thread only.

namespace kestrelay {

class RecoveryStatusDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int lineSpacing = 3;
    static constexpr int maximumMessageLines = 2;
    static constexpr int horizontalMargin = 6;
    static constexpr int verticalMargin = 5;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QFont messageFont(const QFont &base);
    // The status message as it is painted. It may quote a server or a file name, or come from a
    // restored backup: each of its lines is shown as outside text, isolated with hidden characters
    // made visible, and its line breaks stay.
    static QString shownMessage(const QString &message);
    // The message broken into lines at `width`: at most two, the second elided when more follows.
    static QStringList messageLines(const QString &message, const QFont &font, int width);
};

} // namespace kestrelay
