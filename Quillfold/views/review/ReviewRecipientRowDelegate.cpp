/*
 * Paints a recipient's row by hand: a mark showing whether it is the chosen one, the name, and the
 * detail line beneath. The texts and the chosen state come from the model's roles, the fonts and
 * colours from the view's option. paint() and sizeHint() add up the same fonts, line spacing and
 * margins, so a change to the layout in one must be made in the other.
 */
#include "views/review/ReviewRecipientRowDelegate.h"

#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"
#include "views/review/ReviewRecipientListModel.h"

#include <QApplication>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kestrelay {

QFont ReviewRecipientRowDelegate::nameFont(const QFont &base)
{
    QFont font = base;
    font.setWeight(QFont::Medium);
    return font;
}

QFont ReviewRecipientRowDelegate::detailFont(const QFont &base)
{
    return AppFonts::subheadlineOf(base);
}

void ReviewRecipientRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    // Fills in the display text; of `item`, only that is used below.
    initStyleOption(&item, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    // Keeps the fonts and pens set here from carrying over to whatever is painted next.
    painter->save();
    // Rows are buttons, not a selection: only the pointer and the keyboard focus show.
    if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor hover = option.palette.color(QPalette::Highlight);
        hover.setAlphaF(0.12);
        painter->fillRect(option.rect, hover);
    }

    const QRect content = option.rect.adjusted(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);
    const bool chosen = index.data(ReviewRecipientListModel::IsSelectedRole).toBool();
    const QIcon icon = SymbolIcons::icon(chosen ? u"checkmark.circle.fill"_s : u"circle"_s, style);
    const QRect iconRect(content.left(), content.center().y() - iconSize / 2, iconSize, iconSize);
    icon.paint(painter, iconRect);

    const int textLeft = iconRect.right() + 1 + iconSpacing;
    // Clamped at zero for a view too narrow to leave room beside the icon.
    const int textWidth = qMax(0, content.right() + 1 - textLeft);
    const QFont name = nameFont(option.font);
    const QFont detail = detailFont(option.font);
    const QFontMetrics nameMetrics(name);
    const QFontMetrics detailMetrics(detail);
    const int textHeight = nameMetrics.height() + lineSpacing + detailMetrics.height();
    // Centres the two lines as one block: if they take 33 pixels together and the centre is at y
    // 20, the name starts at 20 - 16 + 1 = 5.
    const int top = content.center().y() - textHeight / 2 + 1;

    painter->setFont(name);
    painter->setPen(option.palette.color(QPalette::Text));
    // outsideText() comes before the truncation, so the string measured is the one drawn.
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(outsideText(item.text), Qt::ElideRight, textWidth));
    painter->setFont(detail);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    // An empty detail line draws nothing but keeps its height, so names sit at the same level in
    // every row.
    const QString detailText = index.data(ReviewRecipientListModel::DetailLineRole).toString();
    painter->drawText(QRect(textLeft, top + nameMetrics.height() + lineSpacing, textWidth, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(outsideText(detailText), Qt::ElideRight, textWidth));
    painter->restore();
}

// The index is ignored: the height depends on the font alone, so rows with the same font are
// equally tall. The taller of the icon and the two lines decides, plus the margin above and below.
QSize ReviewRecipientRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const int textHeight =
        QFontMetrics(nameFont(option.font)).height() + lineSpacing + QFontMetrics(detailFont(option.font)).height();
    return QSize(option.rect.width(), qMax(iconSize, textHeight) + 2 * verticalMargin);
}

} // namespace kestrelay
