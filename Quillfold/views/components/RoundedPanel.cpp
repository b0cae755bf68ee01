/*
 * Paints a rounded rectangle, filled, outlined or both, behind the widgets in its vertical layout.
 * The setters store the look and ask for a repaint only when it changes; an invalid colour means
 * no fill or no outline.
 */
#include "views/components/RoundedPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrelay {

RoundedPanel::RoundedPanel(qreal cornerRadius, int padding, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void RoundedPanel::setFill(const QColor &fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    update();
}

void RoundedPanel::setStroke(const QColor &stroke, qreal width)
{
    if (stroke == m_stroke && width == m_strokeWidth)
        return;
    m_stroke = stroke;
    m_strokeWidth = width;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool outlined = m_stroke.isValid() && m_strokeWidth > 0;
    // A stroke is centred on the path: inset by half its width so that it is not clipped.
    const qreal inset = outlined ? m_strokeWidth / 2 : 0;
    // With a stroke of 2 the inset is 1: on a panel of 100 by 40 the path runs from 1 to 99 and
    // from 1 to 39, and the line's outer edge meets the widget's.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
    if (m_fill.isValid())
        painter.fillPath(shape, m_fill);
    if (outlined) {
        painter.setPen(QPen(m_stroke, m_strokeWidth));
        painter.drawPath(shape);
    }
}

// Replaces the alpha the colour had; the two are not multiplied.
QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace kestrelay
