/*
 * Keeps the whole text in one member and hands QLabel only what fits the current width. Changes of
 * text, line limit, width or font lead to updateShownText(), which measures again, records whether
 * anything was cut and then refreshes the tool tip from that record. Outside text takes the same
 * path in framed form, after which the spoken form replaces the framed one.
 */
#include "views/components/ElidedLabel.h"

#include "foundation/OutsideText.h"
#include "views/components/OutsideTextLabel.h"

#include <QEvent>
#include <QTextLayout>

#include <algorithm>

namespace kestrelay {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent)
    : QLabel(parent)
    , m_mode(mode)
{
    setTextFormat(Qt::PlainText);
    // Ignored lets a layout make the label narrower than its text, without which nothing would
    // ever need cutting.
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
    // Set after setFullText(), which puts the framed text here, and also when that call returned
    // early because the framed text was unchanged.
    m_spokenText = text;
    if (accessibleName() != text)
        setAccessibleName(text);
    // Run again because the update inside setFullText() still saw the framed text.
    updateToolTip();
}

void ElidedLabel::setToolTipWhenCut(bool on)
{
    m_toolTipWhenCut = on;
    updateToolTip();
}

void ElidedLabel::setMaximumLineCount(int lines)
{
    lines = std::max(1, lines);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    updateShownText();
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

QSize ElidedLabel::sizeHint() const
{
    // As tall as the lines shown at the current width: a wider label may need fewer.
    const int lines = m_maximumLines > 1 ? int(QLabel::text().count(u'\n')) + 1 : 1;
    // The width asked for is that of the whole text on one line, even while it is cut. Three shown
    // lines are one font height plus two line spacings tall.
    return QSize(fontMetrics().horizontalAdvance(m_text) + 1,
                 fontMetrics().height() + (lines - 1) * fontMetrics().lineSpacing());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateShownText();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font changes the text's width without a resize, so the cut is measured again.
    if (event->type() == QEvent::FontChange)
        updateShownText();
}

void ElidedLabel::updateShownText()
{
    const int width = qMax(0, contentsRect().width());
    if (m_maximumLines > 1) {
        const auto [shown, cut] = wrappedText(width);
        m_cut = cut;
        if (shown != QLabel::text()) {
            // Another number of lines asks for another height.
            const bool lines = shown.count(u'\n') != QLabel::text().count(u'\n');
            QLabel::setText(shown);
            if (lines)
                updateGeometry();
        }
        updateToolTip();
        return;
    }
    QString shown = fontMetrics().elidedText(m_text, m_mode, width);
    // Outside text is cut inside its direction isolates, which must stay paired (they have no
    // width), or the cut would drop the one that closes the isolation.
    const QChar firstIsolate(0x2068), popIsolate(0x2069);
    if (shown != m_text && m_text.size() >= 2 && m_text.front() == firstIsolate && m_text.back() == popIsolate)
        shown =
            firstIsolate + fontMetrics().elidedText(m_text.sliced(1, m_text.size() - 2), m_mode, width) + popIsolate;
    // Compared after the isolates are put back: if the inner text fits whole, the rebuilt string
    // equals m_text and does not count as cut.
    m_cut = shown != m_text;
    if (shown != QLabel::text())
        QLabel::setText(shown);
    updateToolTip();
}

// Lays out all but the last allowed line, then elides everything left over as that last line. With
// three lines allowed, two come from the layout and the third holds the remainder; a text that
// ends within the first two leaves an empty remainder, which adds no line and is not a cut.
std::pair<QString, bool> ElidedLabel::wrappedText(int width) const
{
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    qsizetype rest = 0;
    layout.beginLayout();
    while (lines.size() < m_maximumLines - 1) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text the line takes, so it must be set before the line's
        // length is read.
        line.setLineWidth(width);
        lines.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
        rest = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString last = m_text.mid(rest).trimmed();
    const QString shownLast = fontMetrics().elidedText(last, m_mode, width);
    if (!last.isEmpty())
        lines.append(shownLast);
    return {lines.join(u'\n'), shownLast != last};
}

void ElidedLabel::updateToolTip()
{
    // While the option is off the tool tip is left alone, so one set from elsewhere stays.
    if (!m_toolTipWhenCut)
        return;
    const QString tip = isCut() ? outsideTextToolTip(m_spokenText) : QString();
    if (tip != toolTip())
        setToolTip(tip);
}

} // namespace kestrelay
