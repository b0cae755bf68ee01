#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QStringView>

class QLabel;
class QStyle;
class QWidget;

// The images the screens name by symbol, in the style of the system symbol names they were
// designed with ("checkmark.circle.fill", "chevron.left"). Each symbol has one or two freedesktop
// icon-theme names, used when the current icon theme has one of them, and as the fallback an image
// of the widget style or, for shapes no style has (text-format letters, a list, braces), one painted
// in the palette's text colour, so that every symbol shows something on any desktop and offscreen.
//
// A symbol the screens need is added to the table in SymbolIcons.cpp. GUI thread only.

namespace kestrelay {

class SymbolIcons
{
public:
    // The theme's icon for the symbol, else the style's image (`style`, or the application's
    // style when none is given). A symbol that is not in the table gives a null icon.
    static QIcon icon(QStringView symbol, const QStyle *style = nullptr);
    // The symbol drawn `size` large for a screen of `devicePixelRatio`. A one-colour theme icon
    // ("…-symbolic") is drawn in `tint`; the style's images keep their own colours, which already
    // tell their meaning.
    static QPixmap pixmap(QStringView symbol, int size, const QColor &tint, qreal devicePixelRatio = 1.0,
                          const QStyle *style = nullptr);
    // The symbol drawn `size` large wholly in `tint`, whatever image stands for it: for the one-colour
    // marks (a check, a clock) whose colour carries meaning, where a style's image would not.
    static QPixmap tintedPixmap(QStringView symbol, int size, const QColor &tint, qreal devicePixelRatio = 1.0,
                                const QStyle *style = nullptr);
    // A label showing pixmap() `size` square in `parent`, drawn for the parent's screen and style.
    static QLabel *label(QStringView symbol, int size, const QColor &tint, QWidget *parent);
    static bool isKnown(QStringView symbol);
    // Makes the installed freedesktop theme (fallbackIconTheme) the one searched when the
    // desktop's own theme lacks a name, so that every desktop, a bare X server included, shows
    // one consistent set instead of the widget style's legacy pictures. Call once at start.
    static void useFallbackIconTheme();
    static constexpr char fallbackIconTheme[] = "Adwaita";
    // Every symbol of the table, in table order.
    static QStringList symbols();
};

} // namespace kestrelay
