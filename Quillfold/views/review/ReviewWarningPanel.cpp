/*
 * Draws the tinted rounded background behind the review step's warnings and builds the
 * symbol-and-text lines used beside them. The panel paints its background itself and leaves its
 * layout for the owner to fill, while the line builder returns a plain widget owned by the given
 * parent.
 */
#include "views/review/ReviewWarningPanel.h"

#include "views/components/AppFonts.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/ReadableColours.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kestrelay {

ReviewWarningPanel::ReviewWarningPanel(int spacing, QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding, padding, padding, padding);
    m_layout->setSpacing(spacing);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ReviewWarningPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tone is looked up at each paint, so a changed palette shows at the next repaint.
    QColor fill = statusToneColor(StatusTone::orange, palette());
    fill.setAlphaF(float(fillOpacity));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(path, fill);
}

QWidget *reviewSymbolLabel(const QString &symbol, const QString &text, const QColor &color, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *label = new QLabel(text, line);
    label->setObjectName(u"text"_s);
    // The missing tokens in the text are the user's own writing: never markup.
    setPlainTextFormat(label);
    label->setFont(AppFonts::subheadline());
    label->setWordWrap(true);
    if (color.isValid()) {
        // A tone or the accent, chosen as a colour, read as text.
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, ReadableColours::readableText(color, colours));
        label->setPalette(colours);
    }
    // Measured after the font is set, so the symbol is as tall as one line of this text; measured
    // earlier it would follow the default font.
    const int size = label->fontMetrics().height();
    auto *icon = new QLabel(line);
    // The symbol keeps the colour as given, while the text uses the variant made readable above.
    icon->setPixmap(SymbolIcons::pixmap(symbol, size,
                                        color.isValid() ? color : label->palette().color(QPalette::WindowText),
                                        line->devicePixelRatioF()));
    icon->setFixedSize(size, size);
    // Keeps the symbol beside the first line when the text wraps.
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    line->setAccessibleName(text);
    return line;
}

} // namespace kestrelay
