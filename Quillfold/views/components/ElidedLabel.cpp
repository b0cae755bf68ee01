#include "views/components/ElidedLabel.h"

#include "foundation/OutsideText.h"
#include "views/components/OutsideTextLabel.h"

#include <QEvent>

namespace kestrelay {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_spokenText = text;
    setAccessibleName(text);
    updateShownText();
    updateGeometry();
}

void ElidedLabel::setOutsideText(const QString &text)
{
    setFullText(outsideText(text));
    m_spokenText = text;
    if (accessibleName() != text)
        setAccessibleName(text);
    updateToolTip();
}

void ElidedLabel::setToolTipWhenCut(bool on)
{
    m_toolTipWhenCut = on;
    updateToolTip();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, fontMetrics().height());
}

QSize ElidedLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text) + 1, fontMetrics().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateShownText();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateShownText();
}

void ElidedLabel::updateShownText()
{
    const int width = qMax(0, contentsRect().width());
    QString shown = fontMetrics().elidedText(m_text, m_mode, width);
    // Outside text is cut inside its direction isolates, which must stay paired (they have no
    // width), or the cut would drop the one that closes the isolation.
    const QChar firstIsolate(0x2068), popIsolate(0x2069);
    if (shown != m_text && m_text.size() >= 2 && m_text.front() == firstIsolate && m_text.back() == popIsolate)
        shown = firstIsolate + fontMetrics().elidedText(m_text.sliced(1, m_text.size() - 2), m_mode, width) + popIsolate;
    if (shown != QLabel::text())
        QLabel::setText(shown);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    if (!m_toolTipWhenCut)
        return;
    const QString tip = isCut() ? outsideTextToolTip(m_spokenText) : QString();
    if (tip != toolTip())
        setToolTip(tip);
}

} // namespace kestrelay
