#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// How readable each text of a shown screen is, measured as the user sees it: every text the
// window's widgets draw (labels, buttons, table cells, custom-painted titles alike), in the colour
// it was drawn with, against the colours actually painted under it in the window's picture. A
// text needs 4.5:1, a large one (18 pt, or 14 pt bold) 3:1; text of a disabled control is exempt.

namespace kestrelay::shots {

// One text as a window drew it.
struct DrawnText
{
    // The widget that drew it, by object name ("send-start", "review-list > QWidget" for an
    // unnamed widget inside a named one).
    QString where;
    QString text;
    QColor colour;
    // In the window's coordinates, within what was visible of it.
    QRect box;
    bool large = false;
};

// A drawn text with the background it was measured against.
struct MeasuredText
{
    DrawnText drawn;
    // The least readable colour under the text.
    QColor background;
    double ratio = 21;
    double minimum = 4.5;

    bool passes() const { return ratio >= minimum; }
};

// Every text that `window` and its visible children draw, found by painting the window once more
// into a device that records text and draws nothing. Texts of disabled widgets and blank ones are
// left out.
QList<DrawnText> drawnTexts(QWidget &window);

// Each text against `picture`, the window's own picture (QWidget::grab()): in every pixel row of
// the text's box (widened a little, so that each row meets the background beside the letters),
// the colour that stands furthest from the text is what lies under it there; the worst row counts.
QList<MeasuredText> measureContrast(const QList<DrawnText> &texts, const QImage &picture);

// One line per text of `window` that misses its ratio: the screen, the widget, the text, the
// ratio and the two colours.
QStringList contrastProblems(const QString &screenName, QWidget &window, const QImage &picture);

} // namespace kestrelay::shots
