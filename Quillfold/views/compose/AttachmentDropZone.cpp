/*
 * Paints a dashed, rounded area with a symbol, a headline and a hint stacked from the top, and
 * works out how tall that stack is at a given width. setDropTarget() switches the one state, from
 * which look() derives the border and background and headline() the wording. The measuring in
 * heightForWidth() and the drawing in paintEvent() walk the same stack with the same textHeight(),
 * so a change to one has to be made in the other.
 */
#include "views/compose/AttachmentDropZone.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// Height of `text` wrapped to `width`, measured with the flags it is drawn with. The rectangle is
// tall enough not to limit the wrapping; a width of 0 or less, which a very narrow widget has left
// after its padding, counts as 1.
int textHeight(const QFont &font, const QString &text, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, std::max(width, 1), 100000), textFlags, text).height();
}

} // namespace

// Takes the palette as an argument and touches no widget, so either state can be looked up without
// one. The stroke width is 2 or 1, never 0, which paintEvent() needs because it divides by it.
AttachmentDropZone::Look AttachmentDropZone::look(bool dropTarget, const QPalette &palette)
{
    const QColor accent = palette.color(QPalette::Highlight);
    if (dropTarget) {
        QColor fill = accent;
        fill.setAlphaF(0.10f);
        return {fill, accent, 2};
    }
    QColor stroke = palette.color(QPalette::PlaceholderText);
    stroke.setAlphaF(0.35f);
    return {Qt::transparent, stroke, 1};
}

AttachmentDropZone::AttachmentDropZone(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"compose-attachments-zone"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bilageområde")));
    setAccessibleDescription(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dra en eller flera filer hit eller använd knappen Lägg till")));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height depends on the width, since a narrower zone wraps its texts onto more lines.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AttachmentDropZone::setDropTarget(bool dropTarget)
{
    if (m_dropTarget == dropTarget)
        return;
    m_dropTarget = dropTarget;
    // The headline may wrap differently.
    updateGeometry();
    // updateGeometry() alone does not repaint when the size stays the same, but the colours have
    // changed.
    update();
}

QString AttachmentDropZone::headline() const
{
    return m_dropTarget ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Släpp filerna här"))
                        : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dra en eller flera filer hit"));
}

QString AttachmentDropZone::hint()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "eller klicka på Lägg till"));
}

int AttachmentDropZone::heightForWidth(int width) const
{
    const int textWidth = width - 2 * horizontalPadding;
    // Padding, symbol and gaps come to 2 * 22 + 22 + 7 + 7 = 80 pixels, to which the two wrapped
    // texts are added.
    return 2 * verticalPadding + symbolSize + spacing
        + textHeight(AppFonts::subheadline(QFont::Medium), headline(), textWidth) + spacing
        + textHeight(AppFonts::subheadline(), hint(), textWidth);
}

QSize AttachmentDropZone::sizeHint() const
{
    // Wide enough for the longer of the two texts on one line.
    const int width = 2 * horizontalPadding
        + std::max(QFontMetrics(AppFonts::subheadline(QFont::Medium)).horizontalAdvance(headline()),
                   QFontMetrics(AppFonts::subheadline()).horizontalAdvance(hint()));
    return {width, heightForWidth(width)};
}

QSize AttachmentDropZone::minimumSizeHint() const
{
    return {2 * horizontalPadding + symbolSize, heightForWidth(2 * horizontalPadding + symbolSize)};
}

void AttachmentDropZone::paintEvent(QPaintEvent *)
{
    const Look shown = look(m_dropTarget, palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the stroke, so the whole line stays inside the widget.
    const qreal inset = shown.strokeWidth / 2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);
    painter.fillPath(shape, shown.fill);
    // With the targeted look's pen of 2, dashes of 6 and gaps of 5 pixels become 3 and 2.5 pen
    // widths; with a pen of 1 they stay 6 and 5.
    QPen pen(shown.stroke, shown.strokeWidth);
    // Qt measures a dash pattern in pen widths; these lengths are pixels.
    pen.setDashPattern({dashLength / shown.strokeWidth, gapLength / shown.strokeWidth});
    // QPen's default square cap would lengthen each dash by half a pen width at both ends and eat
    // into the gaps.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawPath(shape);

    int y = verticalPadding;
    const QColor tint = palette().color(m_dropTarget ? QPalette::Highlight : QPalette::PlaceholderText);
    painter.drawPixmap(QRect((width() - symbolSize) / 2, y, symbolSize, symbolSize),
                       SymbolIcons::pixmap(u"arrow.down.doc.fill"_s, symbolSize, tint, devicePixelRatioF(), style()));
    y += symbolSize + spacing;

    const int textWidth = width() - 2 * horizontalPadding;
    const QFont headlineFont = AppFonts::subheadline(QFont::Medium);
    const int headlineHeight = textHeight(headlineFont, headline(), textWidth);
    painter.setFont(headlineFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(horizontalPadding, y, textWidth, headlineHeight), textFlags, headline());
    y += headlineHeight + spacing;

    const QFont hintFont = AppFonts::subheadline();
    painter.setFont(hintFont);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(horizontalPadding, y, textWidth, textHeight(hintFont, hint(), textWidth)), textFlags,
                     hint());
}

} // namespace kestrelay
