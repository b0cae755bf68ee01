/*
 * Paints a one-line hint, a symbol followed by a text, centred in whatever width the layout gives
 * it. The widget holds one piece of state, whether files are being dragged over, which
 * setDropTarget() changes and from which paintEvent() picks the tint and the background. The size
 * hints and the painting rely on the same font and spacing constants, so a change to the row's
 * layout has to be made in both.
 */
#include "views/compose/AttachmentDropStrip.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/SymbolIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

AttachmentDropStrip::AttachmentDropStrip(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"compose-attachments-strip"_s);
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString AttachmentDropStrip::text()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Dra fler filer hit eller använd Lägg till"));
}

void AttachmentDropStrip::setDropTarget(bool dropTarget)
{
    if (m_dropTarget == dropTarget)
        return;
    m_dropTarget = dropTarget;
    // The size does not depend on the state, so a repaint is enough.
    update();
}

QSize AttachmentDropStrip::sizeHint() const
{
    const QFontMetrics metrics(AppFonts::subheadline());
    // Paired with textRoom in paintEvent(): the width is the text plus 14 + 7 + 2 * 7 = 35, and
    // painting takes the same 35 off again, so at this width the text is shown in full.
    return {symbolSize + spacing + metrics.horizontalAdvance(text()) + 2 * spacing,
            2 * verticalPadding + std::max(symbolSize, metrics.height())};
}

QSize AttachmentDropStrip::minimumSizeHint() const
{
    // Room for the symbol and two spacings, 28 pixels; nothing is left for the text, as 28 - 35 is
    // below 0.
    return {symbolSize + 2 * spacing, sizeHint().height()};
}

void AttachmentDropStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    if (m_dropTarget) {
        QColor fill = accent;
        fill.setAlphaF(0.10f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
        painter.fillPath(shape, fill);
    }
    const QColor tint = m_dropTarget ? accent : palette().color(QPalette::PlaceholderText);
    const QFont font = AppFonts::subheadline();
    const QFontMetrics metrics(font);
    // The symbol and the text as one centred row, the text elided when the strip is narrow.
    const int textRoom = std::max(0, width() - symbolSize - 3 * spacing);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, textRoom);
    const int rowWidth = symbolSize + spacing + metrics.horizontalAdvance(shown);
    const int x = (width() - rowWidth) / 2;
    painter.drawPixmap(QRect(x, (height() - symbolSize) / 2, symbolSize, symbolSize),
                       SymbolIcons::pixmap(u"arrow.down.doc"_s, symbolSize, tint, devicePixelRatioF(), style()));
    painter.setFont(font);
    painter.setPen(tint);
    painter.drawText(QRect(x + symbolSize + spacing, 0, rowWidth - symbolSize - spacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace kestrelay
