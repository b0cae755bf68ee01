#include "views/contacts/ContactDragHandle.h"

#include "views/components/SymbolIcons.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

ContactDragHandle::ContactDragHandle(const QString &accessibleName, const QString &help, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(u"contact-drag-handle"_s);
    setFixedSize(handleSize);
    setAccessibleName(accessibleName);
    setToolTip(help);
    setFocusPolicy(Qt::TabFocus);
    // Mouse presses never click (see mousePressEvent): this is the keyboard's and assistive
    // technology's press, which selects the row alone.
    connect(this, &QAbstractButton::clicked, this, [this] { select(false); });
}

void ContactDragHandle::startDrag(QWidget *source, const ContactDragPayload &payload)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(payload.toMimeData());
    const qreal ratio = source->devicePixelRatioF();
    drag->setPixmap(SymbolIcons::pixmap(u"person.2.fill", handleSize.height(),
                                        source->palette().color(QPalette::PlaceholderText), ratio));
    drag->exec(Qt::CopyAction);
}

void ContactDragHandle::select(bool extend)
{
    if (m_select)
        m_select(extend);
}

void ContactDragHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor tint = palette().color(QPalette::PlaceholderText);
    const int side = 14;
    const QPixmap grip = SymbolIcons::pixmap(u"line.3.horizontal", side, tint, devicePixelRatioF());
    painter.drawPixmap(QRect(QPoint((width() - side) / 2, (height() - side) / 2), QSize(side, side)), grip);
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight));
        focus.setWidthF(1.5);
        painter.setPen(focus);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void ContactDragHandle::mousePressEvent(QMouseEvent *event)
{
    // Not the button's own press: it would track the mouse and click on release.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    select(m_gesture.press(event->position(), event->modifiers().testFlag(Qt::ControlModifier)));
}

void ContactDragHandle::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_gesture.move(event->position()))
        return;
    m_starter(this, m_payload);
    // The starter returns when the drag is over (a QDrag's loop takes the release with it).
    m_gesture.dragEnded();
}

void ContactDragHandle::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    m_gesture.release();
}

} // namespace kestrelay
