/*
 * Lays out, hit-tests, names and paints the two action buttons of a contact row. Painting and
 * hit-testing both take their rectangles from buttonRect, so a click matches what is drawn as long
 * as both are given the same cell rectangle.
 */
#include "views/contacts/ContactRowActions.h"

#include "foundation/Localization.h"
#include "views/components/SymbolIcons.h"

#include <QPainter>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int rowActionIconSide = 16;

} // namespace

ContactRowActions::ContactRowActions(QString contactName, bool isSelected, QString deleteLabel)
    : m_contactName(std::move(contactName))
    , m_isSelected(isSelected)
    , m_deleteLabel(std::move(deleteLabel))
{}

QRect ContactRowActions::buttonRect(const QRect &cell, Button button)
{
    if (button == Button::none)
        return {};
    // The pair is 2 × 28 + 2 = 58 wide. In a cell at x 100 that is 100 wide, edit starts at 100 +
    // 42 / 2 = 121 and remove at 121 + 30 = 151. A much narrower cell makes the offset negative,
    // and the buttons overhang it.
    const int width = 2 * buttonSide + spacing;
    const int left = cell.left() + (cell.width() - width) / 2;
    const int top = cell.top() + (cell.height() - buttonSide) / 2;
    const int x = button == Button::edit ? left : left + buttonSide + spacing;
    return {x, top, buttonSide, buttonSide};
}

ContactRowActions::Button ContactRowActions::buttonAt(const QRect &cell, const QPoint &point)
{
    for (const Button button : {Button::edit, Button::remove}) {
        if (buttonRect(cell, button).contains(point))
            return button;
    }
    // Also the answer for the 2 px gap between the buttons.
    return Button::none;
}

QString ContactRowActions::editLabel() const
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera %1")).arg(m_contactName);
}

QString ContactRowActions::toolTip(Button button) const
{
    switch (button) {
    case Button::edit:
        return editLabel();
    case Button::remove:
        return m_deleteLabel;
    case Button::none:
        break;
    }
    return {};
}

QString ContactRowActions::accessibleText() const
{
    return editLabel() + u", "_s + m_deleteLabel;
}

void ContactRowActions::paint(QPainter &painter, const QRect &cell, const QPalette &palette,
                              qreal devicePixelRatio) const
{
    const QColor tint =
        m_isSelected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::PlaceholderText);
    for (const auto &[button, symbol] : {std::pair{Button::edit, u"pencil"}, std::pair{Button::remove, u"trash"}}) {
        const QRect frame = buttonRect(cell, button);
        // QRect::center() of a 28 px square rounds down to 13 px in, so taking off 7 rather than 8
        // leaves 6 px on each side of the 16 px icon.
        const QRect icon(frame.center() - QPoint(rowActionIconSide / 2 - 1, rowActionIconSide / 2 - 1),
                         QSize(rowActionIconSide, rowActionIconSide));
        painter.drawPixmap(icon, SymbolIcons::tintedPixmap(symbol, rowActionIconSide, tint, devicePixelRatio));
    }
}

} // namespace kestrelay
