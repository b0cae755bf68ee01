/*
 * Draws a picker row by hand and reports the height that drawing needs. paint and sizeHint add up
 * the same fonts, line spacing and vertical margins, so a change to one must be made in the other
 * or text is cut off.
 */
#include "views/send/TimeZoneRowDelegate.h"

#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"
#include "views/send/TimeZoneListModel.h"

#include <QApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kestrelay {

void TimeZoneRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();

    // The font and pen set below must not leak into whatever is painted next, hence the matching
    // restore at the end.
    painter->save();
    // Rows are buttons, not a selection: only the pointer and the keyboard focus show.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor hover = option.palette.color(QPalette::Highlight);
        hover.setAlphaF(0.12);
        painter->fillRect(option.rect, hover);
    }

    const QRect content = option.rect.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    // QRect::right() is the last pixel inside, so adding 1 gives the edge just past it. In a row
    // 380 wide starting at 0, content spans 12 to 367 and the edge is 368; a check mark then
    // starts at 354 and the text ends at 344, leaving 332 for it instead of 356.
    int textRight = content.right() + 1;
    if (index.data(TimeZoneListModel::IsSelectedRole).toBool()) {
        const QRect checkRect(content.right() + 1 - checkSize, content.center().y() - checkSize / 2, checkSize,
                              checkSize);
        painter->drawPixmap(checkRect,
                            SymbolIcons::tintedPixmap(u"checkmark", checkSize,
                                                      option.palette.color(QPalette::Highlight),
                                                      painter->device()->devicePixelRatioF(), style));
        textRight = checkRect.left() - spacing;
    }

    // A very narrow row gives zero width, not a negative one.
    const int textWidth = qMax(0, textRight - content.left());
    const QFont city = option.font;
    const QFont detail = AppFonts::subheadlineOf(option.font);
    const QFontMetrics cityMetrics(city);
    const QFontMetrics detailMetrics(detail);
    const int textHeight = cityMetrics.height() + lineSpacing + detailMetrics.height();
    // Centres both lines as one block: with content from 6 to 35 the centre is 20, and a text
    // height of 30 starts at 20 - 15 + 1 = 6.
    const int top = content.center().y() - textHeight / 2 + 1;

    painter->setFont(city);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRect(content.left(), top, textWidth, cityMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      cityMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
    painter->setFont(detail);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(
        QRect(content.left(), top + cityMetrics.height() + lineSpacing, textWidth, detailMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        detailMetrics.elidedText(index.data(TimeZoneListModel::DetailRole).toString(), Qt::ElideRight, textWidth));
    painter->restore();
}

QSize TimeZoneRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int textHeight =
        QFontMetrics(option.font).height() + lineSpacing + QFontMetrics(AppFonts::subheadlineOf(option.font)).height();
    // The check mark sets a minimum height, so small fonts still leave room for it.
    return QSize(option.rect.width(), qMax(checkSize, textHeight) + 2 * verticalMargin);
}

} // namespace kestrelay
