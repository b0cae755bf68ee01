/*
 * Paints the status cell as a badge with up to two message lines below it, and reports the height
 * this needs. Painting and measuring both take the message through shownMessage(), messageFont()
 * and messageLines() and use the same margins. A change to the layout in paint() therefore has to
 * be made in sizeHint() too, or rows will clip their text or leave gaps.
 */
#include "views/send/RecoveryStatusDelegate.h"

#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/StatusBadge.h"
#include "views/send/RecoveryTableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace kestrelay {

namespace {

RecipientStatus statusOf(const QModelIndex &index)
{
    return RecipientStatus(index.data(RecoveryTableModel::StatusRole).toInt());
}

// The width the column's text gets: the column's own width, which a size hint is not told.
int textWidth(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    int width = option.rect.width();
    // An option without a usable rectangle falls back to the cell's place in the view.
    if (const auto *table = qobject_cast<const QAbstractItemView *>(option.widget); table && width <= 0)
        width = table->visualRect(index).width();
    // A 270 pixel column leaves 258 for text. A column narrower than both margins gives 0, for
    // which messageLines() returns no lines.
    return qMax(0, width - 2 * RecoveryStatusDelegate::horizontalMargin);
}

} // namespace

QFont RecoveryStatusDelegate::messageFont(const QFont &base)
{
    return AppFonts::subheadlineOf(base);
}

QString RecoveryStatusDelegate::shownMessage(const QString &message)
{
    // Splitting first keeps the line breaks out of outsideText(), so each line is isolated on its
    // own.
    QStringList lines = message.split(u'\n');
    for (QString &line : lines)
        line = outsideText(line);
    return lines.join(u'\n');
}

QStringList RecoveryStatusDelegate::messageLines(const QString &message, const QFont &font, int width)
{
    QStringList lines;
    if (message.isEmpty() || width <= 0)
        return lines;
    // Line breaks in the message start new lines, as the layout knows them.
    QString text = message;
    // QTextLayout breaks at the line separator, not at a newline. One character replaces another,
    // so the layout's positions still index into text.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption wrapping;
    // A long address or path without spaces is broken inside the word instead of running past the
    // column.
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the line's length is read or the next line is created, as
        // it decides where the line ends.
        line.setLineWidth(width);
        // "A\nB\nC" becomes "A" and "B C": simplified() turns the remaining breaks into spaces,
        // and the dots appear only if the result is wider than the column.
        if (lines.size() == maximumMessageLines - 1) {
            // The last line shown takes the rest of the message, elided.
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

void RecoveryStatusDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    if (index.column() != RecoveryTableModel::statusColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row's background and selection as the style draws them, without the text.
    QStyleOptionViewItem item = option;
    // initStyleOption() fills in the text from the model, so clearing it has to come afterwards.
    initStyleOption(&item, index);
    item.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    QPalette palette = option.palette;
    const QRect content = option.rect.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    const QSize badge = StatusBadge::sizeFor(statusOf(index), option.font);
    if (selected) {
        // Colours on the selection would be hard to read: the badge takes the selected text colour.
        painter->save();
        painter->setFont(StatusBadge::badgeFont(option.font));
        painter->setPen(palette.color(QPalette::HighlightedText));
        painter->drawText(QRect(content.topLeft(), QSize(content.width(), badge.height())),
                          Qt::AlignLeft | Qt::AlignVCenter, title(statusOf(index)));
        painter->restore();
    } else {
        StatusBadge::paint(painter, content, statusOf(index), option.font, palette);
    }

    const QFont font = messageFont(option.font);
    const QFontMetrics metrics(font);
    const QStringList lines =
        messageLines(shownMessage(index.data(RecoveryTableModel::StatusMessageRole).toString()), font, content.width());
    painter->save();
    painter->setFont(font);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
    // The same sum as in sizeHint(): margin, badge, gap, then one font height per line.
    int top = content.top() + badge.height() + lineSpacing;
    for (const QString &line : lines) {
        painter->drawText(QRect(content.left(), top, content.width(), metrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.height();
    }
    painter->restore();
}

QSize RecoveryStatusDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != RecoveryTableModel::statusColumn)
        return QStyledItemDelegate::sizeHint(option, index);
    const QSize badge = StatusBadge::sizeFor(statusOf(index), option.font);
    const QFont font = messageFont(option.font);
    const qsizetype lineCount = messageLines(shownMessage(index.data(RecoveryTableModel::StatusMessageRole).toString()),
                                             font, textWidth(option, index))
                                    .size();
    // With a badge 18 high and two lines of 14, the height is 18 + 3 + 28 = 49, and 59 with the
    // margins. Without message lines the gap is left out as well.
    int height = badge.height();
    if (lineCount > 0)
        height += lineSpacing + int(lineCount) * QFontMetrics(font).height();
    // The width covers the badge alone, because the message wraps to whatever the column has. The
    // height depends on that column width, so a resized column can need new row heights.
    return QSize(badge.width() + 2 * horizontalMargin, height + 2 * verticalMargin);
}

} // namespace kestrelay
