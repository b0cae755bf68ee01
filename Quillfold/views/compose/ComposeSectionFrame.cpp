/*
 * Holds one exchangeable card in a layout and paints the attention outline on an overlay above it.
 * The overlay is outside the layout, so resizeEvent() gives it the frame's size. ComposeOutline
 * asks the overlay to repaint, and its paintEvent() reads the strength back.
 */
#include "views/compose/ComposeSectionFrame.h"

#include "views/compose/ComposeOutline.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

class OutlineOverlay : public QWidget
{
public:
    explicit OutlineOverlay(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    ComposeOutline *outline = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!outline || outline->strength() <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor accent = palette().color(QPalette::Highlight);
        accent.setAlphaF(accent.alphaF() * outline->strength());
        // A stroke is centred on its path: with width 2, an inset of 1 keeps both halves inside
        // the widget.
        const qreal inset = ComposeOutline::width / 2;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), ComposeOutline::cornerRadius,
                            ComposeOutline::cornerRadius);
        painter.setPen(QPen(accent, ComposeOutline::width));
        painter.drawPath(path);
    }
};

} // namespace

ComposeSectionFrame::ComposeSectionFrame(ComposeSection section, QWidget *parent)
    : QWidget(parent)
    , m_section(section)
{
    setObjectName(u"compose-section-"_s + toString(section));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *overlay = new OutlineOverlay(this);
    m_overlay = overlay;
    m_outline = new ComposeOutline(overlay);
    overlay->outline = m_outline;
}

QWidget *ComposeSectionFrame::setCard(QWidget *card)
{
    QWidget *old = m_card;
    // The same card again returns nullptr, so a caller that hides what comes back does not hide
    // the card in use.
    if (old == card)
        return nullptr;
    if (old)
        layout()->removeWidget(old);
    m_card = card;
    if (card) {
        layout()->addWidget(card);
        card->show();
    }
    // A card that has just become a child can lie above the overlay and would cover the outline.
    m_overlay->raise();
    return old;
}

void ComposeSectionFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
    m_overlay->raise();
}

} // namespace kestrelay
