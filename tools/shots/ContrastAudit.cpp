#include "ContrastAudit.h"

#include "views/components/ReadableColours.h"

#include <QGraphicsEffect>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <utility>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// Pixels taken in beside a text's box on each side, so that a row crossing a letter still meets
// the background: a text's box ends where its last letter does.
constexpr int widening = 2;

// Large text by WCAG's measure: 18 pt, or 14 pt bold, in CSS pixels.
constexpr qreal largePixels = 24;
constexpr qreal largeBoldPixels = 18.66;
constexpr double largeMinimum = 3.0;

QString whereOf(const QWidget &widget)
{
    const auto named = [](const QWidget &w) {
        // Qt's own parts ("qt_scrollarea_viewport") say less than the widget they belong to.
        return !w.objectName().isEmpty() && !w.objectName().startsWith(u"qt_"_s);
    };
    if (named(widget))
        return widget.objectName();
    const QString className = QString::fromLatin1(widget.metaObject()->className());
    for (const QWidget *ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (named(*ancestor))
            return ancestor->objectName() + u" > "_s + className;
        if (ancestor->isWindow())
            break;
    }
    return className;
}

// Keeps, for every text drawn through it, the colour, box and widget; draws nothing at all.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    QList<DrawnText> texts;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyOpacity)
            m_opacity = state.opacity();
    }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        auto *widget = dynamic_cast<QWidget *>(painter()->device());
        // A disabled control must look disabled, and is exempt from the ratio.
        if (!widget || !widget->isEnabled() || !hasVisibleCharacter(item.text()) || m_pen.style() == Qt::NoPen)
            return;
        QColor colour = m_pen.color();
        colour.setAlphaF(colour.alphaF() * float(m_opacity));
        if (colour.alpha() == 0)
            return;
        const QRectF local(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect box = m_transform.mapRect(local).toAlignedRect();
        const QRect visible = uncoveredPart(*widget, box & visibleArea());
        if (visible.isEmpty())
            return;
        // A disabled item's text is etched: drawn first in the light colour one pixel down and
        // to the right, then in its disabled colour where the box says, piece by piece.
        forgetEtching(item.text(), box);
        m_recent.append({item.text(), box, texts.size()});
        if (isDrawnAsDisabled(colour, widget->palette()))
            return;
        texts.append({whereOf(*widget), item.text(), colour,
                      uncoveredPart(*widget, box.adjusted(-widening, 0, widening, 0) & visibleArea()),
                      isLarge(item.font(), *widget)});
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}

private:
    struct RecentText
    {
        QString text;
        QRect box;
        // Where it went in `texts`, had it been kept.
        qsizetype index;
    };

    void forgetEtching(const QString &text, const QRect &box)
    {
        // Etched pieces come back within a few items: the rest of the same line.
        constexpr qsizetype lookBack = 8;
        while (m_recent.size() > lookBack)
            m_recent.removeFirst();
        for (qsizetype at = 0; at < m_recent.size(); ++at) {
            const RecentText recent = m_recent.at(at);
            if (recent.text != text || recent.box != box.translated(1, 1) || recent.index >= texts.size()
                || texts.at(recent.index).text != text)
                continue;
            texts.removeAt(recent.index);
            m_recent.removeAt(at);
            for (RecentText &later : m_recent) {
                if (later.index > recent.index)
                    --later.index;
            }
            return;
        }
    }

    static bool hasVisibleCharacter(const QString &text)
    {
        // Direction isolates and other format characters come as text items of their own.
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return !c.isSpace() && c.category() != QChar::Other_Format && c.category() != QChar::Other_Control;
        });
    }

    // An item drawn in the palette's disabled colours (a disabled menu item or row) is disabled
    // too, whatever its widget is.
    static bool isDrawnAsDisabled(const QColor &colour, const QPalette &palette)
    {
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            const QColor disabled = palette.color(QPalette::Disabled, role);
            if (colour.rgba() == disabled.rgba() && disabled.rgba() != palette.color(QPalette::Active, role).rgba())
                return true;
        }
        return false;
    }

    // The largest part of `box` that nothing stacked above its widget covers: a widget that takes
    // the mouse over a text (a sheet, a popover, a shade behind a sheet) hides it from the user,
    // who reads the widget on top. Overlays that let the mouse through (outlines, focus rings)
    // hide nothing.
    QRect uncoveredPart(const QWidget &widget, const QRect &box) const
    {
        if (box.isEmpty())
            return {};
        const QWidget *window = widget.window();
        QRegion uncovered(box);
        for (const QWidget *below = &widget; below && below != window; below = below->parentWidget()) {
            const QObjectList &siblings = below->parentWidget()->children();
            for (qsizetype index = siblings.indexOf(below) + 1; index < siblings.size(); ++index) {
                const auto *above = qobject_cast<const QWidget *>(siblings.at(index));
                if (!above || above->isWindow() || !above->isVisible()
                    || above->testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                // A shadow drawn around a widget covers what lies under it too.
                QRect cover = above->rect();
                if (const QGraphicsEffect *effect = above->graphicsEffect(); effect && effect->isEnabled())
                    cover = effect->boundingRectFor(QRectF(cover)).toAlignedRect();
                uncovered -= cover.translated(above->mapTo(window, QPoint(0, 0)));
            }
        }
        QRect largest;
        for (const QRect &part : uncovered) {
            if (qint64(part.width()) * part.height() > qint64(largest.width()) * largest.height())
                largest = part;
        }
        return largest;
    }

    // What of the device the current widget may paint: its own visible part (the system clip the
    // widget rendering sets) within any clip of its painter.
    QRect visibleArea() const
    {
        QRect area(QPoint(0, 0), QSize(paintDevice()->width(), paintDevice()->height()));
        if (!systemClip().isEmpty())
            area &= systemClip().boundingRect();
        if (painter()->hasClipping())
            area &= m_transform.mapRect(painter()->clipBoundingRect()).toAlignedRect();
        return area;
    }

    static bool isLarge(const QFont &font, const QWidget &widget)
    {
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * widget.logicalDpiY() / 72.0;
        return pixels >= largePixels || (pixels >= largeBoldPixels && font.weight() >= QFont::Bold);
    }

    QPen m_pen;
    QList<RecentText> m_recent;
    QTransform m_transform;
    qreal m_opacity = 1.0;
};

// A device of a window's size that paints through the recording engine.
class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QWidget &window)
        : m_size(window.size())
        , m_dpiX(window.logicalDpiX())
        , m_dpiY(window.logicalDpiY())
    {}
    ~TextRecordingDevice() override
    {
        // A device that goes with its painter still open would leave the painter dangling.
        Q_ASSERT(!paintingActive());
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnText> takeTexts() { return std::exchange(m_engine.texts, {}); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable TextRecordingEngine m_engine;
};

MeasuredText measure(const DrawnText &drawn, const QImage &picture)
{
    MeasuredText measured{drawn, QColor(), 21, drawn.large ? largeMinimum : ReadableColours::normalMinimum};
    const qreal scale = picture.devicePixelRatio();
    const QRect area =
        QRectF(QPointF(drawn.box.topLeft()) * scale, QSizeF(drawn.box.size()) * scale).toAlignedRect() & picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The colour of this row that stands furthest from the text: the background beside or
        // between the letters, never a letter's own edge, which blends the two.
        double rowRatio = 0;
        QColor rowBackground;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const double ratio = ReadableColours::contrastRatio(drawn.colour, pixel);
            if (ratio > rowRatio) {
                rowRatio = ratio;
                rowBackground = pixel;
            }
        }
        if (rowBackground.isValid() && rowRatio < measured.ratio) {
            measured.ratio = rowRatio;
            measured.background = rowBackground;
        }
    }
    return measured;
}

} // namespace

QList<DrawnText> drawnTexts(QWidget &window)
{
    TextRecordingDevice device(window);
    window.render(&device);
    return device.takeTexts();
}

QList<MeasuredText> measureContrast(const QList<DrawnText> &texts, const QImage &picture)
{
    QList<MeasuredText> measured;
    measured.reserve(texts.size());
    for (const DrawnText &drawn : texts) {
        if (!drawn.box.isEmpty())
            measured.append(measure(drawn, picture));
    }
    return measured;
}

QStringList contrastProblems(const QString &screenName, QWidget &window, const QImage &picture)
{
    QStringList problems;
    QSet<QString> reported;
    for (const MeasuredText &measured : measureContrast(drawnTexts(window), picture)) {
        if (measured.passes())
            continue;
        const QString place = measured.drawn.where + u" \""_s + measured.drawn.text + u'"';
        if (reported.contains(place))
            continue;
        reported.insert(place);
        problems.append(u"%1: %2 reads %3:1 (%4 on %5), needs %6:1"_s.arg(
            screenName, place, QString::number(measured.ratio, 'f', 2),
            measured.drawn.colour.name(QColor::HexRgb).toUpper(), measured.background.name(QColor::HexRgb).toUpper(),
            QString::number(measured.minimum, 'f', 1)));
    }
    return problems;
}

} // namespace kestrelay::shots
