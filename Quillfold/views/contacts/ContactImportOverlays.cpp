/*
 * Builds the two widgets laid over the contact library and places them on request. Both hide
 * themselves at the end of construction, so the owner decides when they show. The owner calls
 * placeIn with the area to cover, and again when that area changes, since neither widget follows
 * its parent's size. The processing panel is made of child widgets with a shadow effect, while the
 * drop zone paints its own tint and outline beneath a centred label.
 */
#include "views/contacts/ContactImportOverlays.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ReadableColours.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Shared by the panel and the zone's outline, so both layers have the same corners.
constexpr qreal importLayerRadius = 12;

} // namespace

ContactImportProcessingOverlay::ContactImportProcessingOverlay(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"contact-import-processing"_s);
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bearbetar kontaktfilen")));
    auto *outer = new QVBoxLayout(this);
    // Room for the shadow around the panel.
    outer->setContentsMargins(16, 10, 16, 22);
    auto *panel = new RoundedPanel(importLayerRadius, 18, 10, this);
    panel->setFill(palette().color(QPalette::Window));
    // The shadow reaches its blur radius past the panel and is moved down by its offset: 16 at the
    // sides, 16 - 6 = 10 above and 16 + 6 = 22 below. Those are the outer layout's margins, so
    // change them together or the shadow is cut off.
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setColor(QColor(0, 0, 0, int(0.12 * 255)));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 6);
    panel->setGraphicsEffect(shadow);
    outer->addWidget(panel);

    auto *spinner = new QProgressBar(panel);
    // An equal minimum and maximum of 0 makes the bar a busy indicator, as no progress figure is
    // given to it.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 8);
    spinner->setAccessibleName(QString());
    panel->contentLayout()->addWidget(spinner, 0, Qt::AlignHCenter);
    auto *text = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Bearbetar kontaktfilen…")), panel);
    text->setFont(AppFonts::body(QFont::Medium));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    // The panel speaks for it.
    text->setAccessibleName(QString());
    panel->contentLayout()->addWidget(text);
    hide();
}

void ContactImportProcessingOverlay::placeIn(const QRect &area)
{
    // The size hint comes from the layout, so it holds before the widget was ever shown. It
    // includes the shadow margins, and as these are 10 above and 22 below, the visible panel sits
    // 6 pixels higher than the middle of the area.
    const QSize size = sizeHint();
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
    raise();
}

ContactFileDropZone::ContactFileDropZone(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"contact-import-drop-zone"_s);
    const QString text = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Släpp filen för att importera"));
    setAccessibleName(text);
    // The drag's events go on to the library beneath, which takes the drop.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QColor accent = palette().color(QPalette::Highlight);

    auto *layout = new QHBoxLayout(this);
    // This stretch and the one after the label share the spare width, which keeps the icon and
    // text together in the middle.
    layout->addStretch(1);
    auto *label = new QWidget(this);
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    QLabel *icon = SymbolIcons::label(u"arrow.down.doc.fill"_s, 18, accent, label);
    icon->setAccessibleName(QString());
    row->addWidget(icon);
    auto *title = new QLabel(text, label);
    title->setObjectName(u"contact-import-drop-zone-text"_s);
    title->setFont(AppFonts::body(QFont::DemiBold));
    title->setTextFormat(Qt::PlainText);
    QPalette colours = title->palette();
    // The accent as text, read on the zone's tint of it.
    colours.setColor(QPalette::WindowText, ReadableColours::readableText(accent, colours));
    title->setPalette(colours);
    title->setAccessibleName(QString());
    row->addWidget(title);
    layout->addWidget(label);
    layout->addStretch(1);
    hide();
}

void ContactFileDropZone::placeIn(const QRect &area)
{
    // With the inset of 8, an area of 800 by 600 at (0, 0) gives a zone of 784 by 584 at (8, 8).
    setGeometry(area.adjusted(inset, inset, -inset, -inset));
    raise();
}

void ContactFileDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    QPainterPath shape;
    // Half the line width inside, so the whole outline shows.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), importLayerRadius, importLayerRadius);
    // The tint goes first so that the outline lies on top of it. No brush is set on the painter,
    // so drawPath below only strokes.
    painter.fillPath(shape, withOpacity(accent, 0.08));
    painter.setPen(QPen(accent, 2));
    painter.drawPath(shape);
}

} // namespace kestrelay
