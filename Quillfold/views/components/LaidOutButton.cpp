/*
 * Draws the style's focus frame around the button's whole rectangle while it has focus and nothing
 * otherwise; pressing and clicking come from QAbstractButton.
 */
#include "views/components/LaidOutButton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kestrelay {

LaidOutButton::LaidOutButton(QWidget *parent)
    : QAbstractButton(parent)
{}

void LaidOutButton::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace kestrelay
