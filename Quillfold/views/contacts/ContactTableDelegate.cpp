/*
 * Paints a contact cell in two passes: the style draws the background without text, then paint()
 * adds icons, badge and text according to the column kind that the model reports. The static rect
 * functions hold the geometry of grip, marks and badge, and paint() draws at the rectangles they
 * return. Marks and badge take their room at the right edge first, and paintText elides the value
 * into what is left.
 */
#include "views/contacts/ContactTableDelegate.h"

#include "views/components/AppFonts.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"
#include "views/contacts/ContactRowActions.h"
#include "views/contacts/ContactTableCells.h"
#include "views/contacts/ContactTableModel.h"

#include <QApplication>
#include <QPainter>

namespace kestrelay {

namespace {

constexpr int contactCellPadding = 6;
constexpr int gripIconSide = 14;
constexpr int badgeIconSide = 12;
constexpr int badgeSpacing = 4;

using Kind = ContactTableColumn::Kind;

QRect paddedCell(const QRect &cell)
{
    return cell.adjusted(contactCellPadding, 0, -contactCellPadding, 0);
}

// QRect::right() is the last pixel inside, hence the + 1. A cell 200 wide from x 0 has a padded
// area from 6 to 193, so a 14 wide mark covers 180 to 193.
QRect markAtRight(const QRect &area)
{
    const int side = ContactTableDelegate::markSide;
    return {area.right() + 1 - side, area.top() + (area.height() - side) / 2, side, side};
}

} // namespace

QRect ContactTableDelegate::gripRect(const QRect &cell)
{
    const QSize size = gripSize;
    return {cell.left() + 2, cell.top() + (cell.height() - size.height()) / 2, size.width(), size.height()};
}

QRect ContactTableDelegate::emailMarkRect(const QRect &cell, bool hasMark)
{
    return hasMark ? markAtRight(paddedCell(cell)) : QRect();
}

// The width is measured with the font and text that paint() uses, so the badge fits its text. For
// a 200 wide cell from x 0 and a text 60 wide, the badge is 12 + 4 + 60 = 76 wide: it covers 118
// to 193 alone and 98 to 173 beside a mark, which starts at 180.
QRect ContactTableDelegate::badgeRect(const QRect &cell, bool hasMark, const QFont &font)
{
    const QFont badgeFont = AppFonts::subheadlineOf(font);
    const int textWidth = QFontMetrics(badgeFont).horizontalAdvance(suppressionBadgeText());
    const int width = badgeIconSide + badgeSpacing + textWidth;
    const QRect area = paddedCell(cell);
    const int right = hasMark ? area.right() - markSide - markSpacing : area.right();
    const int height = QFontMetrics(badgeFont).height();
    return {right + 1 - width, area.top() + (area.height() - height) / 2, width, height};
}

QRect ContactTableDelegate::senderMarkRect(const QRect &cell)
{
    return markAtRight(paddedCell(cell));
}

QSize ContactTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least 28 + 6 = 34 high, which leaves the grip 3 above and below at that height.
    size.setHeight(qMax(size.height(), gripSize.height() + 6));
    return size;
}

void ContactTableDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                                     const QRect &area) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool empty = index.data(ContactTableModel::isEmptyValueRole).toBool();
    QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::Text;
    if (empty && !selected)
        role = QPalette::PlaceholderText;
    painter->setPen(option.palette.color(role));
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
}

void ContactTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption has filled in the display text; left there, the style would draw it under
    // the text painted below.
    background.text.clear();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

    // Pen and font change below; the view's painter goes on to other cells, so its state is
    // restored at the end.
    painter->save();
    const QRect cell = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QColor secondary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    switch (static_cast<Kind>(index.data(ContactTableModel::columnKindRole).toInt())) {
    case Kind::name: {
        const QRect grip = gripRect(cell);
        // center() rounds down on even sides, which the - 1 makes up for: a grip from x 2 to 31
        // has its centre at 16, so the icon covers 10 to 23 with 8 free on either side.
        const QRect icon(grip.center() - QPoint(gripIconSide / 2 - 1, gripIconSide / 2 - 1),
                         QSize(gripIconSide, gripIconSide));
        painter->drawPixmap(icon, SymbolIcons::tintedPixmap(u"line.3.horizontal", gripIconSide, secondary, ratio));
        // The offset is relative to the cell and comes on top of the padding: in a cell from x 0
        // the grip ends at 31, so the name starts at 6 + 31 + 8 = 45.
        paintText(painter, option, index, paddedCell(cell).adjusted(grip.right() + gripSpacing - cell.left(), 0, 0, 0));
        break;
    }
    case Kind::email: {
        const auto mark = static_cast<EmailMark>(index.data(ContactTableModel::emailMarkRole).toInt());
        const bool hasMark = mark != EmailMark::none;
        const bool suppressed = index.data(ContactTableModel::suppressedRole).toBool();
        QRect text = paddedCell(cell);
        if (hasMark) {
            const QRect markRect = emailMarkRect(cell, true);
            painter->drawPixmap(markRect,
                                SymbolIcons::tintedPixmap(u"exclamationmark.circle.fill", markSide,
                                                          statusToneColor(StatusTone::red, option.palette), ratio));
            text.setRight(markRect.left() - markSpacing);
        }
        if (suppressed) {
            const QRect badge = badgeRect(cell, hasMark, option.font);
            const QRect icon(badge.left(), badge.top() + (badge.height() - badgeIconSide) / 2, badgeIconSide,
                             badgeIconSide);
            painter->drawPixmap(icon,
                                SymbolIcons::tintedPixmap(u"nosign", badgeIconSide,
                                                          statusToneColor(StatusTone::red, option.palette), ratio));
            painter->setFont(AppFonts::subheadlineOf(option.font));
            painter->setPen(secondary);
            painter->drawText(badge.adjusted(badgeIconSide + badgeSpacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              suppressionBadgeText());
            // The badge already lies left of any mark, so its edge overrides the limit set for the
            // mark.
            text.setRight(badge.left() - markSpacing);
        }
        // paintText sets its own pen and font, so those of the badge do not reach the address.
        paintText(painter, option, index, text);
        break;
    }
    case Kind::optional: {
        QRect text = paddedCell(cell);
        if (index.data(ContactTableModel::senderMarkRole).toBool()) {
            const QRect markRect = senderMarkRect(cell);
            painter->drawPixmap(markRect,
                                SymbolIcons::tintedPixmap(u"exclamationmark.circle.fill", markSide,
                                                          statusToneColor(StatusTone::orange, option.palette), ratio));
            text.setRight(markRect.left() - markSpacing);
        }
        paintText(painter, option, index, text);
        break;
    }
    case Kind::actions:
        // Names are left empty for painting; the model builds its own ContactRowActions with them
        // for the accessible text.
        ContactRowActions(QString(), selected, QString()).paint(*painter, cell, option.palette, ratio);
        break;
    }
    painter->restore();
}

} // namespace kestrelay
