/*
 * Turns a recipient status into a coloured word, as a label or painted straight onto a delegate's
 * painter. Both ways take the title, the badge font and the colour from the same functions, so a
 * table cell and a widget look alike. The colour is found in steps: status to tint, tint to a
 * light or dark shade, then an adjustment for readability against the palette. The label writes
 * the result into its own palette and repeats this when the status, the application palette or the
 * style changes.
 */
#include "views/components/StatusBadge.h"

#include "views/components/ReadableColours.h"

#include "views/components/AppFonts.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>

namespace kestrelay {

namespace {

enum class Tint { indigo, green, red, orange, blue, secondary };

// Several statuses share a tint. The switch has no default, so a compiler can warn when a new
// status is not handled; pending and preparing leave it for the blue below.
Tint tint(RecipientStatus status)
{
    switch (status) {
    case RecipientStatus::sample:
        return Tint::indigo;
    case RecipientStatus::sentViaMail:
        return Tint::green;
    case RecipientStatus::failed:
    case RecipientStatus::invalid:
        return Tint::red;
    case RecipientStatus::uncertain:
        return Tint::orange;
    case RecipientStatus::duplicate:
    case RecipientStatus::suppressed:
        return Tint::secondary;
    case RecipientStatus::pending:
    case RecipientStatus::preparing:
        break;
    }
    return Tint::blue;
}

// Judges by the Base colour's lightness on a scale of 0 to 255, so 127 counts as dark and 128 as
// light.
bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

} // namespace

StatusBadge::StatusBadge(RecipientStatus status, QWidget *parent)
    : QLabel(parent)
    , m_status(status)
{
    setFont(badgeFont(font()));
    applyStatus();
}

void StatusBadge::setStatus(RecipientStatus status)
{
    // The constructor has already applied the initial status, so an equal one leaves nothing to
    // redo.
    if (status == m_status)
        return;
    m_status = status;
    applyStatus();
}

void StatusBadge::applyStatus()
{
    setText(title(m_status));
    // Works on a copy of the label's palette and replaces only WindowText, the role the label's
    // text is drawn in.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color(m_status, colours));
    setPalette(colours);
}

void StatusBadge::changeEvent(QEvent *event)
{
    // The setPalette() call in applyStatus() raises PaletteChange, which is not among the events
    // tested below, so recolouring does not set itself off again.
    QLabel::changeEvent(event);
    // A new system palette (light to dark) needs the other shade.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange)
        applyStatus();
}

QFont StatusBadge::badgeFont(const QFont &base)
{
    QFont font = AppFonts::subheadlineOf(base);
    font.setWeight(QFont::Medium);
    return font;
}

// Shades for the light and for the dark window background, moved as far as a text needs to read
// wherever a badge is drawn: the window, a table's rows, a chosen row.
QColor StatusBadge::color(RecipientStatus status, const QPalette &palette)
{
    const bool dark = isDark(palette);
    const auto readable = [&palette](const QColor &shade) { return ReadableColours::readableText(shade, palette); };
    switch (tint(status)) {
    case Tint::indigo:
        return readable(dark ? QColor(0x7D, 0x7A, 0xFF) : QColor(0x4B, 0x48, 0xC8));
    case Tint::green:
        return readable(dark ? QColor(0x30, 0xD1, 0x58) : QColor(0x1E, 0x84, 0x38));
    case Tint::red:
        return readable(dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xD0, 0x2A, 0x20));
    case Tint::orange:
        return readable(dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xC2, 0x5E, 0x00));
    case Tint::blue:
        return readable(dark ? QColor(0x40, 0x9C, 0xFF) : QColor(0x00, 0x64, 0xD2));
    case Tint::secondary:
        break;
    }
    return palette.color(QPalette::PlaceholderText);
}

// Measures the whole title on one line, without eliding; paint() shortens it when the rectangle is
// narrower.
QSize StatusBadge::sizeFor(RecipientStatus status, const QFont &base)
{
    const QFontMetrics metrics(badgeFont(base));
    return QSize(metrics.horizontalAdvance(title(status)), metrics.height());
}

void StatusBadge::paint(QPainter *painter, const QRect &rect, RecipientStatus status, const QFont &base,
                        const QPalette &palette)
{
    const QFont font = badgeFont(base);
    const QFontMetrics metrics(font);
    painter->save();
    painter->setFont(font);
    painter->setPen(color(status, palette));
    // The text box is one line high, so centring works within that line and not within `rect`:
    // with a 16 pixel font in a 40 pixel row, the word takes the top 16 pixels.
    painter->drawText(QRect(rect.left(), rect.top(), rect.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(title(status), Qt::ElideRight, rect.width()));
    painter->restore();
}

} // namespace kestrelay
