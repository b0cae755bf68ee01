/*
 * Turns a symbol name into an icon, a pixmap or a label by finding its row in one static table and
 * taking the first source that works: a name the icon theme has, else the row's fallback. That
 * fallback is a standard image of the widget style, a style primitive drawn into pixmaps, or a
 * picture painted by code. The two pixmap functions build on that icon, differ in which images
 * they recolour, and keep their results in the application-wide QPixmapCache under keys with
 * different prefixes. useFallbackIconTheme() changes Qt's global theme settings, which later
 * lookups read, so it has to run before the first icon is made.
 */
#include "views/components/SymbolIcons.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>

#include <array>
#include <variant>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A style image that is drawn rather than taken from the style's standard icons, for the shapes
// the standard icons lack (an empty circle, a plain chevron).
struct DrawnPrimitive
{
    // What QStyle::drawPrimitive() is asked to draw.
    QStyle::PrimitiveElement element;
    // Goes unchanged into the style option, so it alone decides whether the primitive looks
    // enabled and whether it is checked.
    QStyle::State state;
};

// An image painted here, for the symbols no style has a picture of (the text-format letters, the
// list, the braces, the envelope): drawn in the palette's text colour within the square given.
struct PaintedSymbol
{
    // A plain function pointer, so that the symbols can be constexpr and sit in the table. Only a
    // lambda without captures converts to it, which is why each painter works from its three
    // arguments alone.
    void (*paint)(QPainter &painter, const QRectF &square, const QColor &colour);
};

// Shared by the symbols that are a character or two. The text is centred in the square, and only
// the pixel size depends on how large the square is.
void paintLetter(QPainter &painter, const QRectF &square, const QColor &colour, const QString &letter, bool bold,
                 bool italic, bool underline)
{
    QFont font = painter.font();
    // Sized in pixels, not points, so the letter follows the square and not the screen's
    // resolution: 16 px gives 12.8, rounded to 13, and 32 px gives 26. The floor of 6 matters only
    // for tiny squares; at 6 px high, 4.8 would round to 5 and is raised to 6.
    font.setPixelSize(qMax(6, qRound(square.height() * 0.8)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(square, Qt::AlignCenter, letter);
}

constexpr PaintedSymbol boldLetter{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("B"), true, false, false);
}};
constexpr PaintedSymbol italicLetter{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("I"), false, true, false);
}};
constexpr PaintedSymbol underlinedLetter{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("U"), false, false, true);
}};
constexpr PaintedSymbol atSign{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("@"), true, false, false);
}};
// Both braces are one centred text, so they share the square's width at the same font size as a
// single letter.
constexpr PaintedSymbol braces{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("{}"), true, false, false);
}};

constexpr PaintedSymbol numberSign{[](QPainter &p, const QRectF &r, const QColor &c) {
    paintLetter(p, r, c, QStringLiteral("#"), true, false, false);
}};

// Three rows of a dot and a bar. The row centres lie 3.5, 8 and 12.5 units down, so the space
// above the first equals the space below the last.
constexpr PaintedSymbol bulletList{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    // The painted shapes share a grid of 16 units to the square's height, so coordinates read as
    // they would in a 16 px icon and scale with it: at 32 px a unit is 2 px. Widths use the same
    // unit, which relies on the area being square.
    const qreal unit = r.height() / 16.0;
    for (int row = 0; row < 3; ++row) {
        const qreal y = r.top() + (3.5 + row * 4.5) * unit;
        // Without this the dot would also get an outline in whatever pen the painter holds and
        // grow beyond its 1.3 unit radius.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(r.left() + 2.5 * unit, y), 1.3 * unit, 1.3 * unit);
        // The bar starts half its 1.5 unit thickness above y, which centres it on the dot. It runs
        // from 5.5 to 15 units across, clear of the dot's right edge at 3.8.
        p.fillRect(QRectF(r.left() + 5.5 * unit, y - 0.75 * unit, 9.5 * unit, 1.5 * unit), c);
    }
}};

// An outlined body with the flap as an open line from one top corner to the other, dipping to the
// middle.
constexpr PaintedSymbol envelope{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    // Spans 1.5 to 14.5 units across and 3.5 to 12.5 down, so it is centred in the grid and leaves
    // room for the half of the pen that falls outside the rectangle.
    const QRectF body(r.left() + 1.5 * unit, r.top() + 3.5 * unit, 13 * unit, 9 * unit);
    p.setPen(QPen(c, 1.3 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawRect(body);
    // The flap's tip is 5 units below the top edge of a 9 unit body, a little past half way down.
    // A polyline is not closed, so the top edge comes from the rectangle alone.
    p.drawPolyline(QPolygonF{body.topLeft(), QPointF(body.center().x(), body.top() + 5 * unit), body.topRight()});
}};

// A paper plane seen from above, pointing up and to the right, in `colour`.
void paintPaperPlane(QPainter &p, const QRectF &r, const QColor &colour)
{
    // Measured from the rectangle passed in, which may be an inset part of the icon, so the plane
    // shrinks with it. Antialiasing is left to the caller.
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The two wings meet at the nose, (13.5, 2.5), and leave a narrow wedge between their inner
    // edges.
    p.drawPolygon(QPolygonF{at(13.5, 2.5), at(2.5, 7.2), at(6.6, 8.6)});
    p.drawPolygon(QPolygonF{at(13.5, 2.5), at(7.4, 9.4), at(8.8, 13.5)});
    // The wedge between the wings is filled in the same colour at 70 % opacity, so the fold shows
    // as a lighter strip by letting the background through, and no second colour is needed.
    QColor fold = colour;
    fold.setAlphaF(0.7f);
    p.setBrush(fold);
    p.drawPolygon(QPolygonF{at(13.5, 2.5), at(6.6, 8.6), at(7.4, 9.4)});
}

// The product's mark: a paper plane on a disc of the accent colour. Drawn in the palette's own
// colours, not the text colour, as an application icon would be.
constexpr PaintedSymbol paperPlaneDisc{[](QPainter &p, const QRectF &r, const QColor &) {
    p.setRenderHint(QPainter::Antialiasing);
    // The colour argument is ignored, so this picture stays in the accent colours in icon() and
    // pixmap(). Only tintedPixmap() recolours it, and it then flattens disc and plane into one
    // tint.
    const QPalette palette = QApplication::palette();
    p.setPen(Qt::NoPen);
    p.setBrush(palette.color(QPalette::Highlight));
    // Half a pixel is taken off each side so the antialiased rim stays inside the pixmap and is
    // not cut flat at the edges.
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal inset = r.width() * 0.2;
    // At 32 px the inset is 6.4 on each side, which leaves the plane a 19.2 px square, and the
    // shift moves it 0.64 px to the left and down.
    paintPaperPlane(p, r.adjusted(inset, inset, -inset, -inset).translated(-r.width() * 0.02, r.width() * 0.02),
                    palette.color(QPalette::HighlightedText));
}};

// An arrow leaving a square to the upper right: a page that opens elsewhere.
constexpr PaintedSymbol arrowOutOfSquare{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    QPen pen(c, 1.3 * unit);
    // Round caps and joins keep the open ends and the arrow's tip from ending in square cuts or
    // long spikes at small sizes.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline starts at (7, 3), runs round the left and bottom, and stops at (13, 9), leaving
    // the upper right corner open for the arrow to pass through.
    p.drawPolyline(QPolygonF{at(7, 3), at(3, 3), at(3, 13), at(13, 13), at(13, 9)});
    p.drawLine(at(7.5, 8.5), at(13.5, 2.5));
    // The head's two arms are 4 units each, one level and one upright, and meet at the shaft's end
    // so all three lines share the tip.
    p.drawPolyline(QPolygonF{at(9.5, 2.5), at(13.5, 2.5), at(13.5, 6.5)});
}};

// A check mark, as a list marks its chosen row.
constexpr PaintedSymbol checkmark{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    // The pen reaches 1 unit to each side of the line, so the mark covers about 1.5 to 14.5 units
    // across and stays inside the square.
    QPen pen(c, 2.0 * unit);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF{at(2.5, 8.5), at(6.5, 12.5), at(13.5, 3.5)});
}};

// A clock face at ten past ten.
constexpr PaintedSymbol clockFace{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    QPen pen(c, 1.4 * unit);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The ring's outer edge is at 6.5 plus half the pen, 7.2 units from the centre, which fits
    // within the 8 available.
    p.drawEllipse(at(8, 8), 6.5 * unit, 6.5 * unit);
    // Both hands are one line bent at the centre: 4.2 units straight up towards twelve, and about
    // 3.5 units down to the right towards four.
    p.drawPolyline(QPolygonF{at(8, 3.8), at(8, 8), at(11, 9.8)});
}};

// An exclamation mark: a bar over a dot.
constexpr PaintedSymbol exclamation{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    QPen pen(c, 2.2 * unit);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The round caps add 1.1 units at each end, so the bar drawn from 2.5 to 9.5 really covers 1.4
    // to 10.6.
    p.drawLine(at(8, 2.5), at(8, 9.5));
    // The dot is filled without a pen. It then starts at 11.9, leaving a gap of 1.3 units under
    // the bar; the 2.2 unit pen would widen it by 1.1 and all but close that gap.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(at(8, 13.2), 1.3 * unit, 1.3 * unit);
}};

// A crescent moon.
constexpr PaintedSymbol crescent{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    // The moon is a disc with a second disc cut from its upper right. Cutting the path, not
    // painting over it, leaves the notch transparent, so the icon works on any background.
    QPainterPath moon;
    moon.addEllipse(QPointF(r.left() + 7 * unit, r.top() + 8.5 * unit), 6 * unit, 6 * unit);
    QPainterPath bite;
    // The bite's centre is about 4.6 units from the moon's, so its radius of 5 reaches just past
    // the moon's centre and leaves a crescent about 5.6 units thick at its widest.
    bite.addEllipse(QPointF(r.left() + 10.5 * unit, r.top() + 5.5 * unit), 5 * unit, 5 * unit);
    p.fillPath(moon.subtracted(bite), c);
}};

// Two four-pointed twinkles, a large and a small one: something made for you. No freedesktop
// theme has a picture of this; a star would read as a favourite.
void paintTwinkle(QPainter &p, const QPointF &centre, qreal radius, const QColor &c)
{
    // Sets how thin the star is. The control points lie at 0.35 of this, about 0.1 of the radius
    // from the centre on each axis, so each side passes about 0.3 of the radius out. Larger
    // factors make a fatter star.
    const qreal waist = radius * 0.28;
    QPainterPath twinkle;
    twinkle.moveTo(centre.x(), centre.y() - radius);
    twinkle.quadTo(centre.x() + waist * 0.35, centre.y() - waist * 0.35, centre.x() + radius, centre.y());
    twinkle.quadTo(centre.x() + waist * 0.35, centre.y() + waist * 0.35, centre.x(), centre.y() + radius);
    twinkle.quadTo(centre.x() - waist * 0.35, centre.y() + waist * 0.35, centre.x() - radius, centre.y());
    twinkle.quadTo(centre.x() - waist * 0.35, centre.y() - waist * 0.35, centre.x(), centre.y() - radius);
    p.fillPath(twinkle, c);
}

constexpr PaintedSymbol sparkles{[](QPainter &p, const QRectF &r, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal unit = r.height() / 16.0;
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * unit, r.top() + y * unit); };
    // The large twinkle spans 0.5 to 12.5 units across and 3.5 to 15.5 down; the small one sits
    // over its upper right, from 9.5 to 15.5 across and 0.5 to 6.5 down. Together they fill the
    // square without being cut.
    paintTwinkle(p, at(6.5, 9.5), 6 * unit, c);
    paintTwinkle(p, at(12.5, 3.5), 3 * unit, c);
}};

// One row of the table: the name the screens use, the theme names to try, and what to show when
// the theme has neither.
struct SymbolEntry
{
    // Points to a string literal, so it is valid for the whole run and is compared by its text,
    // not its address.
    const char16_t *symbol;
    // Tried in order; null when the symbol has fewer names.
    std::array<const char16_t *, 2> themeNames;
    // Holds exactly one of three kinds, and icon() picks how to draw by the type held. A new kind
    // needs its own branch there, since the last branch takes whatever is left to be a
    // DrawnPrimitive.
    std::variant<QStyle::StandardPixmap, DrawnPrimitive, PaintedSymbol> fallback;
};

// State_Off draws the radio button without its dot, which leaves a bare circle; State_Enabled
// gives it the style's normal strength.
constexpr DrawnPrimitive emptyCircle{QStyle::PE_IndicatorRadioButton, QStyle::State_Off | QStyle::State_Enabled};
// Drawn disabled: the style's faint outline stands in for the dotted circle of waiting.
constexpr DrawnPrimitive faintCircle{QStyle::PE_IndicatorRadioButton, QStyle::State_Off};

// The style's own small arrow, as in its menus and combo boxes.
constexpr DrawnPrimitive arrow(QStyle::PrimitiveElement element)
{
    // No State_Off or State_On is needed, as an arrow has no checked state.
    return {element, QStyle::State_Enabled};
}

// Theme names left out of a row are null, so a row with {} never asks the theme and goes straight
// to its fallback. Names ending in "-symbolic" come first where a row has them, because pixmap()
// tints only those; a second name without that ending shows in its own colours.
const SymbolEntry symbolTable[] = {
    {u"checkmark.circle.fill", {u"object-select-symbolic", u"emblem-ok-symbolic"}, QStyle::SP_DialogApplyButton},
    {u"checkmark.circle", {u"object-select-symbolic", u"emblem-ok-symbolic"}, QStyle::SP_DialogApplyButton},
    {u"circle", {u"radio-symbolic"}, emptyCircle},
    {u"circle.dotted", {u"content-loading-symbolic"}, faintCircle},
    {u"chevron.up.chevron.down", {u"pan-down-symbolic", u"go-down"}, arrow(QStyle::PE_IndicatorArrowDown)},
    {u"chevron.left", {u"go-previous-symbolic", u"go-previous"}, arrow(QStyle::PE_IndicatorArrowLeft)},
    {u"chevron.right", {u"go-next-symbolic", u"go-next"}, arrow(QStyle::PE_IndicatorArrowRight)},
    {u"chevron.up", {u"go-up-symbolic", u"go-up"}, arrow(QStyle::PE_IndicatorArrowUp)},
    {u"chevron.down", {u"go-down-symbolic", u"go-down"}, arrow(QStyle::PE_IndicatorArrowDown)},
    {u"exclamationmark.triangle.fill", {u"dialog-warning-symbolic", u"dialog-warning"}, QStyle::SP_MessageBoxWarning},
    {u"exclamationmark.triangle", {u"dialog-warning-symbolic", u"dialog-warning"}, QStyle::SP_MessageBoxWarning},
    // The theme's "dialog-information" is a light bulb in Adwaita; "help-about" is the "i" in a circle.
    {u"info.circle", {u"help-about-symbolic", u"help-about"}, QStyle::SP_MessageBoxInformation},
    {u"xmark", {u"window-close-symbolic", u"window-close"}, QStyle::SP_TitleBarCloseButton},
    {u"trash", {u"user-trash-symbolic", u"user-trash"}, QStyle::SP_TrashIcon},
    {u"arrow.clockwise", {u"view-refresh-symbolic", u"view-refresh"}, QStyle::SP_BrowserReload},
    {u"person.2", {u"system-users-symbolic", u"system-users"}, QStyle::SP_FileDialogListView},
    {u"person.2.fill", {u"system-users-symbolic", u"system-users"}, QStyle::SP_FileDialogListView},
    {u"line.3.horizontal", {u"open-menu-symbolic", u"open-menu"}, QStyle::SP_ToolBarVerticalExtensionButton},
    {u"square.and.pencil", {u"document-edit-symbolic", u"document-edit"}, QStyle::SP_FileIcon},
    {u"eye", {u"view-reveal-symbolic", u"document-print-preview"}, QStyle::SP_FileDialogContentsView},
    {u"paperplane", {u"mail-send-symbolic", u"mail-send"}, QStyle::SP_ArrowForward},
    {u"paperplane.fill", {u"mail-send-symbolic", u"mail-send"}, QStyle::SP_ArrowForward},
    {u"paperclip", {u"mail-attachment-symbolic", u"mail-attachment"}, QStyle::SP_FileLinkIcon},
    {u"person.crop.circle", {u"avatar-default-symbolic", u"avatar-default"}, QStyle::SP_DirHomeIcon},
    {u"person.3.sequence", {u"system-users-symbolic", u"system-users"}, QStyle::SP_FileDialogListView},
    {u"person.3.sequence.fill", {u"system-users-symbolic", u"system-users"}, QStyle::SP_FileDialogListView},
    {u"person.3", {u"system-users-symbolic", u"system-users"}, QStyle::SP_DirIcon},
    {u"person.crop.circle.badge.plus", {u"contact-new-symbolic", u"contact-new"}, QStyle::SP_FileDialogNewFolder},
    {u"plus", {u"list-add-symbolic", u"list-add"}, QStyle::SP_FileDialogNewFolder},
    {u"textformat", {u"format-text-bold-symbolic", u"format-text-bold"}, QStyle::SP_FileIcon},
    {u"text.alignleft", {u"format-justify-left-symbolic", u"format-justify-left"}, QStyle::SP_FileDialogDetailedView},
    {u"signature", {u"document-edit-symbolic", u"accessories-text-editor"}, QStyle::SP_FileDialogContentsView},
    {u"sparkles", {}, sparkles},
    {u"envelope.open", {u"mail-read-symbolic", u"mail-read"}, QStyle::SP_DialogOpenButton},
    // No theme has a picture of the sign, and a letter's would say "a found address": drawn.
    {u"at", {}, atSign},
    // Adwaita's "emblem-important" is the "!" in a circle; its "dialog-error" is a no-entry sign.
    {u"exclamationmark.circle", {u"emblem-important-symbolic", u"emblem-important"}, QStyle::SP_MessageBoxInformation},
    {u"exclamationmark.circle.fill", {u"emblem-important-symbolic", u"dialog-error"}, QStyle::SP_MessageBoxCritical},
    {u"lock.fill", {u"changes-prevent-symbolic", u"system-lock-screen"}, QStyle::SP_MessageBoxWarning},
    {u"arrow.triangle.branch", {u"mail-forward-symbolic", u"mail-forward"}, QStyle::SP_ArrowRight},
    {u"lock.shield", {u"security-high-symbolic", u"security-high"}, QStyle::SP_DialogApplyButton},
    {u"bold", {u"format-text-bold-symbolic", u"format-text-bold"}, boldLetter},
    {u"italic", {u"format-text-italic-symbolic", u"format-text-italic"}, italicLetter},
    {u"underline", {u"format-text-underline-symbolic", u"format-text-underline"}, underlinedLetter},
    {u"list.bullet", {u"view-list-bullet-symbolic", u"format-list-unordered"}, bulletList},
    {u"curlybraces", {}, braces},
    {u"envelope", {u"mail-unread-symbolic", u"mail-unread"}, envelope},
    {u"person.crop.circle.badge.exclamationmark",
     {u"avatar-default-symbolic", u"dialog-warning"},
     QStyle::SP_MessageBoxWarning},
    {u"person.3.fill", {u"system-users-symbolic", u"system-users"}, QStyle::SP_DirIcon},
    {u"doc", {u"text-x-generic-symbolic", u"text-x-generic"}, QStyle::SP_FileIcon},
    {u"arrow.down.doc", {u"document-save-symbolic", u"document-save"}, QStyle::SP_ArrowDown},
    {u"arrow.down.doc.fill", {u"document-save-symbolic", u"document-save"}, QStyle::SP_ArrowDown},
    // The product's own mark: never a theme's icon.
    {u"paperplane.circle.fill", {}, paperPlaneDisc},
    {u"arrow.up.right.square", {u"external-link-symbolic", u"send-to-symbolic"}, arrowOutOfSquare},
    {u"doc.text", {u"text-x-generic-symbolic", u"text-x-generic"}, QStyle::SP_FileIcon},
    {u"tablecells", {u"x-office-spreadsheet-symbolic", u"x-office-spreadsheet"}, QStyle::SP_FileDialogDetailedView},
    {u"rectangle.topthird.inset.filled",
     {u"view-paged-symbolic", u"view-continuous-symbolic"},
     QStyle::SP_FileDialogListView},
    {u"number", {}, numberSign},
    {u"square.and.arrow.down", {u"document-save-symbolic", u"document-save"}, QStyle::SP_DialogSaveButton},
    {u"checkmark", {u"object-select-symbolic"}, checkmark},
    {u"clock.badge.checkmark", {u"alarm-symbolic", u"appointment-soon"}, clockFace},
    {u"clock.badge.checkmark.fill", {u"alarm-symbolic", u"appointment-soon"}, clockFace},
    {u"hourglass", {u"content-loading-symbolic", u"appointment-soon"}, clockFace},
    {u"clock", {}, clockFace},
    {u"checkmark.seal.fill", {u"emblem-ok-symbolic", u"emblem-default"}, QStyle::SP_DialogApplyButton},
    {u"exclamationmark", {}, exclamation},
    {u"macbook", {u"computer-laptop-symbolic", u"computer-symbolic"}, QStyle::SP_ComputerIcon},
    {u"moon.zzz", {u"weather-clear-night-symbolic", u"weather-clear-night"}, crescent},
    {u"at.circle.fill", {}, atSign},
    {u"nosign", {u"action-unavailable-symbolic", u"dialog-error"}, QStyle::SP_DialogCancelButton},
    {u"checkmark.shield", {u"security-high-symbolic", u"security-high"}, QStyle::SP_DialogApplyButton},
    {u"questionmark.circle.fill", {u"dialog-question-symbolic", u"dialog-question"}, QStyle::SP_MessageBoxQuestion},
    {u"externaldrive.badge.plus", {u"drive-harddisk-symbolic", u"drive-harddisk"}, QStyle::SP_DriveHDIcon},
    {u"clock.arrow.circlepath", {u"document-open-recent-symbolic", u"document-open-recent"}, QStyle::SP_BrowserReload},
    {u"hand.raised",
     {u"preferences-system-privacy-symbolic", u"preferences-system-privacy"},
     QStyle::SP_MessageBoxInformation},
    {u"pencil", {u"document-edit-symbolic", u"document-edit"}, QStyle::SP_FileIcon},
    {u"person.badge.plus", {u"contact-new-symbolic", u"contact-new"}, QStyle::SP_FileDialogNewFolder},
    {u"person.2.badge.plus", {u"list-add-symbolic", u"list-add"}, QStyle::SP_FileDialogNewFolder},
    {u"rectangle.split.3x1", {u"view-column-symbolic", u"view-dual-symbolic"}, QStyle::SP_FileDialogDetailedView},
    {u"nosign", {u"action-unavailable-symbolic", u"process-stop"}, QStyle::SP_BrowserStop},
    {u"questionmark.circle", {u"dialog-question-symbolic", u"help-contents"}, QStyle::SP_MessageBoxQuestion},
    {u"magnifyingglass", {u"system-search-symbolic", u"edit-find"}, QStyle::SP_FileDialogContentsView},
    {u"envelope.badge.shield.half.filled", {u"security-medium-symbolic", u"mail-unread"}, envelope},
    {u"person.crop.circle.badge.checkmark", {u"avatar-default-symbolic", u"avatar-default"}, QStyle::SP_DirHomeIcon},
    {u"checkmark.message", {u"mail-mark-read-symbolic", u"mail-read-symbolic"}, checkmark},
    {u"envelope.badge", {u"mail-unread-symbolic", u"mail-unread"}, envelope},
    {u"exclamationmark.circle.fill", {u"dialog-warning-symbolic", u"dialog-warning"}, QStyle::SP_MessageBoxWarning},
    {u"circle.dashed", {u"radio-symbolic"}, emptyCircle},
    {u"arrow.down.circle", {u"go-down-symbolic", u"go-down"}, QStyle::SP_ArrowDown},
    {u"slider.horizontal.3",
     {u"preferences-system-symbolic", u"preferences-system"},
     QStyle::SP_FileDialogDetailedView},
    {u"character.book.closed", {u"accessories-dictionary-symbolic", u"accessories-dictionary"}, QStyle::SP_FileIcon},
    {u"minus.circle", {u"list-remove-symbolic", u"list-remove"}, QStyle::SP_DialogDiscardButton},
    {u"arrow.triangle.merge", {u"object-merge-symbolic", u"insert-link-symbolic"}, QStyle::SP_ArrowRight},
    {u"doc.on.doc.fill", {u"edit-copy-symbolic", u"edit-copy"}, QStyle::SP_FileIcon},
};

// Scans from the top and returns the first row whose text is exactly the same, case included, or
// null. The pointer refers to the static table, so callers may keep it and must not delete it.
const SymbolEntry *entryFor(QStringView symbol)
{
    for (const SymbolEntry &entry : symbolTable) {
        if (QStringView(entry.symbol) == symbol)
            return &entry;
    }
    return nullptr;
}

// Asks the style to draw the primitive at three sizes, so the icon can serve a request from a near
// size instead of scaling one picture.
QIcon drawnIcon(const QStyle &style, const DrawnPrimitive &primitive)
{
    QIcon icon;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared first; the transparent parts
        // also matter later, when tinting colours only what was drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // No widget stands behind this drawing, so the rectangle, state and palette a widget would
        // supply are all filled in by hand.
        QStyleOptionButton option;
        option.rect = pixmap.rect();
        option.state = primitive.state;
        option.palette = QApplication::palette();
        style.drawPrimitive(primitive.element, &option, &painter);
        // The painter has to let go of the pixmap before the icon takes a copy that shares its
        // data.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Runs a painter at four sizes, each drawn from its own coordinates, so strokes stay sharp. No
// style is involved, so the result is the same under every widget style.
QIcon paintedIcon(const PaintedSymbol &symbol)
{
    QIcon icon;
    // Read once per call, so an icon made earlier keeps its old colour when the palette changes.
    const QColor colour = QApplication::palette().color(QPalette::WindowText);
    // Up to 64 px, so that a large picture (a screen's header) is drawn down, never blown up.
    for (const int size : {16, 24, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        symbol.paint(painter, QRectF(pixmap.rect()), colour);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The theme is asked first and the row's fallback is used only when none of its names is found.
QIcon SymbolIcons::icon(QStringView symbol, const QStyle *style)
{
    const SymbolEntry *entry = entryFor(symbol);
    if (!entry)
        return QIcon();
    for (const char16_t *name : entry->themeNames) {
        // Asking first is what lets the loop move on to the second name. For "eye", a theme
        // without "view-reveal-symbolic" is asked for "document-print-preview" before the style's
        // picture is used.
        if (name && QIcon::hasThemeIcon(QString::fromUtf16(name)))
            return QIcon::fromTheme(QString::fromUtf16(name));
    }
    // Without a style argument the application object must already exist, because its style is
    // dereferenced here.
    const QStyle &fallbackStyle = style ? *style : *QApplication::style();
    if (const auto *standard = std::get_if<QStyle::StandardPixmap>(&entry->fallback))
        return fallbackStyle.standardIcon(*standard);
    if (const auto *painted = std::get_if<PaintedSymbol>(&entry->fallback))
        return paintedIcon(*painted);
    // The two other kinds have returned by now, so the variant must hold a DrawnPrimitive and
    // std::get cannot throw.
    return drawnIcon(fallbackStyle, std::get<DrawnPrimitive>(entry->fallback));
}

QPixmap SymbolIcons::pixmap(QStringView symbol, int size, const QColor &tint, qreal devicePixelRatio,
                            const QStyle *style)
{
    // Drawn once per symbol, size, tint, ratio, style and icon theme, then kept in the pixmap
    // cache: screens ask again on every redraw, and a theme icon is decoded from its file each
    // time it is drawn.
    const QStyle *usedStyle = style ? style : QApplication::style();
    // Whatever can change the picture by way of the arguments, the style or the theme's name is
    // part of the key, as in "kestrelay-symbol:trash:16:#ff202020:2:" followed by the style's
    // address in hexadecimal and the theme name. HexArgb keeps the alpha, so two tints that differ
    // only in opacity do not share an entry.
    const QString key = QLatin1String("kestrelay-symbol:") + symbol + u':' + QString::number(size) + u':'
        + tint.name(QColor::HexArgb) + u':' + QString::number(devicePixelRatio) + u':'
        + QString::number(quintptr(usedStyle), 16) + u':' + QIcon::themeName();
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QIcon symbolIcon = icon(symbol, usedStyle);
    pixmap = symbolIcon.pixmap(QSize(size, size), devicePixelRatio);
    // Icons built from pixmaps have no theme name, so drawn and painted fallbacks fail this test
    // and keep their colours, as does a full-colour theme icon such as "mail-send". The null check
    // matters because a painter cannot work on a null pixmap.
    if (!pixmap.isNull() && symbolIcon.name().endsWith(QLatin1String("-symbolic"))) {
        QPainter painter(&pixmap);
        // SourceIn replaces the colour but scales it by the alpha already there, so the shape and
        // its soft edges survive and the empty parts stay empty.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // pixmap.size() is in device pixels while the painter counts logical ones, so at ratio 2 a
        // 16 px symbol is filled with a 32 by 32 rectangle over a 16 by 16 area. The surplus is
        // clipped, and the whole picture is covered at ratios of 1 and above.
        painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), tint);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Works as pixmap() does but recolours every image it gets, including style pictures and painted
// ones. Only the alpha of the original is left, so a picture with a solid background turns into a
// plain block of the tint.
QPixmap SymbolIcons::tintedPixmap(QStringView symbol, int size, const QColor &tint, qreal devicePixelRatio,
                                  const QStyle *style)
{
    // Cached as pixmap() is: table cells draw their marks for every row on every redraw.
    const QStyle *usedStyle = style ? style : QApplication::style();
    // The prefix differs from the one in pixmap(), because the same symbol and tint can give two
    // different pictures there and here.
    const QString key = QLatin1String("kestrelay-tinted:") + symbol + u':' + QString::number(size) + u':'
        + tint.name(QColor::HexArgb) + u':' + QString::number(devicePixelRatio) + u':'
        + QString::number(quintptr(usedStyle), 16) + u':' + QIcon::themeName();
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = icon(symbol, usedStyle).pixmap(QSize(size, size), devicePixelRatio);
    // An unknown symbol ends here, before a painter is opened on a null pixmap and without taking
    // a place in the cache.
    if (pixmap.isNull())
        return pixmap;
    {
        // The enclosing block ends the painter before the pixmap is shared with the cache.
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), tint);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Completes the search paths, then names the fallback theme, and makes it the main theme only if
// none is set, so a desktop's own choice is kept.
void SymbolIcons::useFallbackIconTheme()
{
    const QString fallback = QString::fromLatin1(fallbackIconTheme);
    // A desktop's platform theme lists the system's icon folders; without one (offscreen, a bare
    // X server) they are added here, after whatever is listed already.
    QStringList searchPaths = QIcon::themeSearchPaths();
    // Folders come in order of priority, and appending them keeps that order behind the paths
    // already listed. The check for duplicates keeps a folder from being listed twice.
    for (const QString &folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, u"icons"_s, QStandardPaths::LocateDirectory)) {
        if (!searchPaths.contains(folder))
            searchPaths.append(folder);
    }
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setFallbackThemeName(fallback);
    // Without a desktop there is no theme at all, and a theme's fallback is never searched.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(fallback);
}

// Looks only at the table, so true does not say whether the picture will come from the theme or
// the fallback.
bool SymbolIcons::isKnown(QStringView symbol)
{
    return entryFor(symbol) != nullptr;
}

// Gives one name for each row, copied into strings of their own.
QStringList SymbolIcons::symbols()
{
    QStringList symbols;
    for (const SymbolEntry &entry : symbolTable)
        symbols.append(QString::fromUtf16(entry.symbol));
    return symbols;
}

// The parent owns the label and must not be null, since its pixel ratio and style are read. The
// picture is made once, for the values the parent has at this moment.
QLabel *SymbolIcons::label(QStringView symbol, int size, const QColor &tint, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap(symbol, size, tint, parent->devicePixelRatioF(), parent->style()));
    // The size is in logical pixels and matches the pixmap: at 24 and ratio 2 the picture holds 48
    // by 48 pixels but takes up 24 by 24.
    label->setFixedSize(size, size);
    return label;
}

} // namespace kestrelay
