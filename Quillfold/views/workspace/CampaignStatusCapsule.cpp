/*
 * Draws a label's text in a dimmed palette colour over a translucent rounded fill, which is
 * painted first so that QLabel's own drawing lands on top.
 */
#include "views/workspace/CampaignStatusCapsule.h"

#include "views/components/AppFonts.h"

#include <QEvent>
#include <QPainter>

namespace kestrelay {

namespace {

// The faintest fill of the designs (a quaternary tint of the text colour), at 70 %.
constexpr qreal quaternaryAlpha = 0.18;
constexpr qreal capsuleOpacity = 0.7;
// The secondary text colour: the text colour, dimmed.
constexpr qreal secondaryAlpha = 0.62;

} // namespace

CampaignStatusCapsule::CampaignStatusCapsule(QWidget *parent)
    : QLabel(parent)
{
    setFont(AppFonts::subheadline(QFont::DemiBold));
    setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyColors();
}

void CampaignStatusCapsule::applyColors()
{
    QPalette colors = palette();
    QColor text = colors.color(QPalette::WindowText);
    // Sets the alpha outright instead of multiplying it, so running this again does not fade the
    // text further.
    text.setAlphaF(secondaryAlpha);
    colors.setColor(QPalette::WindowText, text);
    setPalette(colors);
}

void CampaignStatusCapsule::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // PaletteChange is not handled, because setPalette in applyColors sends it to this same
    // widget.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

void CampaignStatusCapsule::paintEvent(QPaintEvent *event)
{
    {
        // The enclosing block ends this painter before QLabel::paintEvent opens its own; a widget
        // takes one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::Text);
        // 0.18 × 0.7 gives an alpha of 0.126.
        fill.setAlphaF(quaternaryAlpha * capsuleOpacity);
        const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // Half the height as radius makes the ends semicircles: a pill 23 high gets 11.5.
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    }
    QLabel::paintEvent(event);
}

} // namespace kestrelay
