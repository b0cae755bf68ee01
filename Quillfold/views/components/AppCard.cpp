#include "views/components/AppCard.h"

#include "views/components/AccessibilityPreferences.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

AppCard::Border AppCard::border(bool increasedContrast)
{
    return increasedContrast ? Border{1.5, 0.9} : Border{1.0, 0.45};
}

AppCard::AppCard(bool fillsAvailableHeight, const AccessibilityPreferences *preferences, QWidget *parent)
    : QWidget(parent)
    , m_fillsAvailableHeight(fillsAvailableHeight)
    , m_preferences(preferences)
    , m_contentLayout(new QVBoxLayout)
{
    setObjectName(u"app-card"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_contentLayout);
    layout->addItem(m_filler);
    setSizePolicy(QSizePolicy::Expanding, fillsAvailableHeight ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    if (m_preferences) {
        connect(m_preferences, &AccessibilityPreferences::changed, this, qOverload<>(&QWidget::update));
    }
}

bool AppCard::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        // The filler keeps content that does not grow at the top of a taller card, and gives way to
        // content that does (an empty state, a list), which then fills the card.
        const bool contentGrows = m_contentLayout->expandingDirections() & Qt::Vertical;
        m_filler->changeSize(0, 0, QSizePolicy::Minimum, contentGrows ? QSizePolicy::Minimum : QSizePolicy::Expanding);
    }
    return QWidget::event(event);
}

void AppCard::paintEvent(QPaintEvent *)
{
    const Border line = border(m_preferences && m_preferences->increasesContrast());
    QColor stroke = palette().color(QPalette::Mid);
    stroke.setAlphaF(line.opacity);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is centred on the path: inset by half its width so it is not clipped.
    const qreal inset = line.width / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Base));
    painter.setPen(QPen(stroke, line.width));
    painter.drawPath(shape);
}

} // namespace kestrelay
