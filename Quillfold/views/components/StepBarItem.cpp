/*
 * Draws one step of the bar and gives it its size, tooltip and accessible texts. The button and
 * the label are thin shells around the same helpers, so a step keeps its look and size when it
 * changes form. Each holds a copy of its state, and describe() must follow every change of that
 * copy to bring the widget's properties, geometry and picture up to date. The button does not
 * decide its own hover: it reports the pointer and is told through setState() how to look.
 */
#include "views/components/StepBarItem.h"

#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace kestrelay {

namespace {

constexpr int horizontalPadding = 14;
constexpr int verticalPadding = 11;
constexpr int symbolTitleSpacing = 8;
constexpr int symbolSize = 18;
constexpr int itemMinimumHeight = 40;
constexpr qreal cornerRadius = 9;

// The current step is set bolder, so its title is wider; measuring and painting both take the font
// from here to agree.
QFont itemFont(const StepBarItemState &state)
{
    return AppFonts::body(state.isCurrent ? QFont::DemiBold : QFont::Medium);
}

QSize itemSizeHint(const StepBarItemState &state)
{
    const QFontMetrics metrics(itemFont(state));
    const int width = horizontalPadding * 2 + symbolSize + symbolTitleSpacing + metrics.horizontalAdvance(state.title);
    const int height = std::max(itemMinimumHeight, verticalPadding * 2 + std::max(symbolSize, metrics.height()));
    return {width, height};
}

// Symbol and title centred in the frame, which fills the whole item.
void paintItem(QWidget &item, const StepBarItemState &state, bool hovered)
{
    const StepBarItemState::Colors colors = state.colors(hovered, item.palette());
    QPainter painter(&item);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The half pixel inset puts the middle of the 1 pixel outline on pixel centres, so the line is
    // sharp and not cut off at the widget's edge.
    frame.addRoundedRect(QRectF(item.rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.fillPath(frame, colors.fill);
    painter.setPen(QPen(colors.border, 1));
    painter.drawPath(frame);
    // Where the keyboard is: a ring of the text's colour inside the frame.
    if (item.hasFocus() && item.window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPainterPath ring;
        // The 2 pixel pen centred 2 pixels in covers the band from 1 to 3 pixels, just inside the
        // outline. The radius shrinks by the same 1.5 pixels that separate the two paths, which
        // keeps the corners parallel.
        ring.addRoundedRect(QRectF(item.rect()).adjusted(2, 2, -2, -2), cornerRadius - 1.5, cornerRadius - 1.5);
        painter.setPen(QPen(colors.foreground, 2));
        painter.drawPath(ring);
    }

    const QFont font = itemFont(state);
    const QFontMetrics metrics(font);
    const int contentWidth = symbolSize + symbolTitleSpacing + metrics.horizontalAdvance(state.title);
    // Centres the content but keeps the padding: with 126 pixels of content, an item 200 wide
    // starts at 37, while one 130 wide would start at 2 and is held at 14.
    const int left = std::max(horizontalPadding, (item.width() - contentWidth) / 2);
    const QPixmap symbol =
        SymbolIcons::pixmap(state.symbol, symbolSize, colors.foreground, item.devicePixelRatioF(), item.style());
    const QRect symbolRect(left, (item.height() - symbolSize) / 2, symbolSize, symbolSize);
    painter.drawPixmap(symbolRect, symbol);

    painter.setFont(font);
    painter.setPen(colors.foreground);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1. The width stops
    // short of the trailing padding, and a title that does not fit is elided.
    const QRect titleRect(symbolRect.right() + 1 + symbolTitleSpacing, 0,
                          item.width() - symbolRect.right() - 1 - symbolTitleSpacing - horizontalPadding,
                          item.height());
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeading,
                     metrics.elidedText(state.title, Qt::ElideRight, titleRect.width()));
}

void describe(QWidget &item, const StepBarItemState &state)
{
    item.setObjectName(state.objectName);
    item.setToolTip(state.toolTip);
    item.setAccessibleName(state.title);
    item.setAccessibleDescription(state.accessibleDescription());
    item.setProperty("symbol", state.symbol);
    // A new title or weight changes the size hint, so the layout has to ask again; a repaint alone
    // would keep the old width.
    item.updateGeometry();
    item.update();
}

} // namespace

StepBarButton::StepBarButton(const StepBarItemState &state, QWidget *parent)
    : QAbstractButton(parent)
    , m_state(state)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    describe(*this, m_state);
}

void StepBarButton::setState(const StepBarItemState &state, bool hovered)
{
    m_state = state;
    m_hovered = hovered;
    describe(*this, m_state);
}

QSize StepBarButton::sizeHint() const
{
    return itemSizeHint(m_state);
}

// Leaves the title out, 46 by 40 pixels, so that a narrow window can squeeze the items and have
// their titles elided.
QSize StepBarButton::minimumSizeHint() const
{
    return {horizontalPadding * 2 + symbolSize, itemMinimumHeight};
}

void StepBarButton::paintEvent(QPaintEvent *)
{
    paintItem(*this, m_state, m_hovered);
}

void StepBarButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // m_hovered is left alone here: StepBar records the step and hands the hover back through
    // setState().
    emit hoverChanged(true);
}

void StepBarButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    emit hoverChanged(false);
}

StepBarLabel::StepBarLabel(const StepBarItemState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    describe(*this, m_state);
}

void StepBarLabel::setState(const StepBarItemState &state)
{
    m_state = state;
    describe(*this, m_state);
}

// The same hint as the button's, so swapping one form for the other does not shift the row.
QSize StepBarLabel::sizeHint() const
{
    return itemSizeHint(m_state);
}

QSize StepBarLabel::minimumSizeHint() const
{
    return {horizontalPadding * 2 + symbolSize, itemMinimumHeight};
}

void StepBarLabel::paintEvent(QPaintEvent *)
{
    paintItem(*this, m_state, false);
}

} // namespace kestrelay
