/*
 * Turns an on/off state into a painted strength, stepped by a fade or set in one jump.
 */
#include "views/compose/ComposeOutline.h"

#include <QVariantAnimation>
#include <QWidget>

namespace kestrelay {

ComposeOutline::ComposeOutline(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_fade(new QVariantAnimation(this))
{
    m_fade->setDuration(fadeMilliseconds);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_strength = value.toReal();
        m_widget->update();
    });
}

void ComposeOutline::setOn(bool on, bool animated)
{
    if (on == m_on)
        return;
    m_on = on;
    m_fade->stop();
    const qreal target = on ? 1.0 : 0.0;
    if (!animated) {
        m_strength = target;
        m_widget->update();
        return;
    }
    // Starting from the strength shown now lets a reversal go on without a jump: switched off at
    // 0.6, it runs from 0.6 to 0.
    m_fade->setStartValue(m_strength);
    m_fade->setEndValue(target);
    m_fade->start();
}

} // namespace kestrelay
