/*
 * Builds and animates the banners that lie over the contact library. ContactImportBannerFrame has
 * no layout of its own: it places one child, the capsule, by hand, and the capsule paints the
 * shape and holds the row of widgets. The two subclasses fill that row in their constructors, and
 * the order of those calls is the order on screen. resizeEvent sizes the capsule and sets the
 * mask; the first showEvent may then start the entrance, during which the mask is off and the
 * animation owns the capsule's position.
 */
#include "views/import/ContactImportBanners.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// The fade and the slide share this length, so they end together.
constexpr int importBannerMilliseconds = 250;
// How far the capsule's shadow spreads; the banner takes clicks that far around its capsule and no
// further, so the controls it lies over stay usable.
constexpr int importBannerShadowReach = 8;

// Painting and click region both take the capsule's outline from here, so they can't drift apart.
// The bottom gives up 4 more than the other sides for the lowered shadow: a 400 × 60 banner yields
// a capsule 376 wide and 32 high at (12, 12).
QRectF capsuleShape(const QRect &banner)
{
    using Frame = ContactImportBannerFrame;
    return QRectF(banner).adjusted(Frame::shadowRoom, Frame::shadowRoom, -Frame::shadowRoom,
                                   -Frame::shadowRoom - Frame::shadowOffset);
}

// The capsule and its shadow, behind the banner's row.
class ImportBannerCapsule : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        using Frame = ContactImportBannerFrame;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule = capsuleShape(rect());
        const qreal radius = capsule.height() / 2;
        // Black at 10 %, 4 px down, blurred only as far as the banner's mask reaches: a wider blur
        // would end in a hard edge there.
        painter.setPen(Qt::NoPen);
        constexpr int layers = importBannerShadowReach;
        // Layers go from widest to narrowest and overlap, so the darkness builds up towards the
        // capsule. Each has alpha int(0.10 * 255 / 8) = 3 and layer n spreads n pixels; where all
        // eight overlap they come to about 24 of 255.
        for (int layer = layers; layer >= 1; --layer) {
            const qreal spread = layer * qreal(importBannerShadowReach) / layers;
            painter.setBrush(QColor(0, 0, 0, int(0.10 * 255 / layers)));
            const QRectF shadow = capsule.translated(0, Frame::shadowOffset).adjusted(-spread, -spread, spread, spread);
            painter.drawRoundedRect(shadow, radius + spread, radius + spread);
        }
        // Painted after the shadow, because the shadow's layers also cover the capsule's own area.
        QPainterPath shape;
        shape.addRoundedRect(capsule, radius, radius);
        painter.fillPath(shape, palette().color(QPalette::Window).lighter(104));
        painter.setPen(QPen(palette().color(QPalette::Mid), 0.5));
        painter.drawPath(shape);
    }
};

} // namespace

ContactImportBannerFrame::ContactImportBannerFrame(const QString &objectName, bool animated, QWidget *parent)
    : QWidget(parent)
    , m_capsule(new ImportBannerCapsule(this))
    , m_row(new QHBoxLayout(m_capsule))
    , m_animated(animated)
{
    // The name must be set before addText and addCloseButton, which derive their widgets' names
    // from it, and the font before addText measures its text.
    setObjectName(objectName);
    setFont(AppFonts::body());
    setMaximumWidth(maximumBannerWidth + 2 * shadowRoom);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The capsule widget covers the whole banner, shadow room included, so the margins add that
    // room to the visible padding: 26 left and right, 22 above, 26 below.
    m_row->setContentsMargins(14 + shadowRoom, 10 + shadowRoom, 14 + shadowRoom, 10 + shadowRoom + shadowOffset);
    m_row->setSpacing(9);
    m_row->addWidget(
        SymbolIcons::label(u"checkmark.circle.fill"_s, 16, statusToneColor(StatusTone::green, palette()), m_capsule));
}

// The banner itself has no layout to derive a size from, so it passes on the capsule's hints; the
// parent's layout then sizes it to its row.
QSize ContactImportBannerFrame::sizeHint() const
{
    return m_capsule->sizeHint();
}

QSize ContactImportBannerFrame::minimumSizeHint() const
{
    return m_capsule->minimumSizeHint();
}

// Works from the current size, not from the mask, so the answer is the same while the banner
// slides in. For 400 × 60 the region spans (4, 4) to (396, 56), leaving out 4 pixels on every
// side.
QRegion ContactImportBannerFrame::clickRegion() const
{
    const QRectF capsule = capsuleShape(rect());
    // A banner no wider than 24 or no higher than 28 has no room for a capsule, so its whole
    // rectangle stands in.
    if (capsule.isEmpty())
        return QRegion(rect());
    const QRectF reach = capsule.adjusted(-importBannerShadowReach, -importBannerShadowReach, importBannerShadowReach,
                                          importBannerShadowReach + shadowOffset);
    QPainterPath shape;
    shape.addRoundedRect(reach, reach.height() / 2, reach.height() / 2);
    return QRegion(shape.toFillPolygon().toPolygon());
}

void ContactImportBannerFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // While it slides in, the entrance places it; only its size follows.
    if (m_entrance) {
        m_capsule->resize(size());
    } else {
        m_capsule->setGeometry(rect());
        setMaskShown(true);
    }
}

// Emits on every call, even if the region came out the same, so listeners hear of each resize
// outside the entrance as well as of the entrance's start and end.
void ContactImportBannerFrame::setMaskShown(bool shown)
{
    if (shown)
        setMask(clickRegion());
    else
        clearMask();
    emit clickRegionChanged();
}

// The label asks for the text's width plus 4, up to 520: a 300 pixel text gets at least 304 and
// stays on one line, while an 800 pixel one may wrap.
void ContactImportBannerFrame::addText(const QString &text)
{
    auto *label = new QLabel(text, m_capsule);
    label->setObjectName(objectName() + u"-text"_s);
    setPlainTextFormat(label);
    label->setWordWrap(true);
    // One line where there is room; two at most.
    label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(text) + 4, 520));
    // Text that needs more than two lines is cut here; the accessible name set below still carries
    // it whole.
    label->setMaximumHeight(2 * label->fontMetrics().lineSpacing() + 2);
    m_row->addWidget(label, 1);
    setAccessibleName(text);
}

void ContactImportBannerFrame::addCloseButton(const QString &closeName, std::function<void()> dismiss)
{
    m_row->addStretch(0);
    auto *close = new QToolButton(m_capsule);
    close->setObjectName(objectName() + u"-close"_s);
    close->setIcon(SymbolIcons::icon(u"xmark"_s));
    close->setAutoRaise(true);
    close->setToolTip(closeName);
    close->setAccessibleName(closeName);
    // The click only runs the callback; the banner does not hide or delete itself. Calling an
    // empty std::function would throw, hence the check.
    connect(close, &QToolButton::clicked, this, [dismiss = std::move(dismiss)] {
        if (dismiss)
            dismiss();
    });
    m_row->addWidget(close);
}

void ContactImportBannerFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    // The entrance belongs to the first show alone; a banner hidden and shown again appears at
    // once.
    m_entered = true;
    if (!m_animated)
        return;
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.0);
    // The widget owns the effect from here on, so setting it to null at the end also deletes it.
    setGraphicsEffect(fade);
    auto *group = new QParallelAnimationGroup(this);
    auto *opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(importBannerMilliseconds);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    // The capsule comes down into the banner's place from above it, unclipped on its way.
    setMaskShown(false);
    m_capsule->setGeometry(rect().translated(0, -height()));
    auto *slide = new QPropertyAnimation(m_capsule, "pos", group);
    slide->setDuration(importBannerMilliseconds);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(QPoint(0, -height()));
    slide->setEndValue(QPoint(0, 0));
    // Drawn plainly once it is in, where the banner is by then.
    connect(group, &QAbstractAnimation::finished, this, [this] {
        setGraphicsEffect(nullptr);
        m_capsule->setGeometry(rect());
        setMaskShown(true);
    });
    // Stored before the start so that a resize during the slide leaves the position alone. The
    // group deletes itself after stopping, which clears the QPointer and hands placement back to
    // resizeEvent.
    m_entrance = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

ContactTemplateSavedBanner::ContactTemplateSavedBanner(const QString &path, std::function<void()> reveal,
                                                       std::function<void()> dismiss, bool animated, QWidget *parent)
    : ContactImportBannerFrame(u"contact-template-saved-banner"_s, animated, parent)
{
    // Only the last part of the path is shown: /tmp/mall.csv gives mall.csv.
    addText(uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen sparades som “%@”."),
                     {outsideText(QFileInfo(path).fileName())}));
    auto *show = new QPushButton(uiText(KESTRELAY_DESKTOP_TEXT("Kestrelay", "Visa i Finder")), capsule());
    show->setObjectName(u"contact-template-reveal"_s);
    ButtonStyles::makeLink(*show);
    connect(show, &QPushButton::clicked, this, [reveal = std::move(reveal)] {
        if (reveal)
            reveal();
    });
    row()->addWidget(show);
    addCloseButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng sparbekräftelsen")), std::move(dismiss));
}

ContactLibraryImportBanner::ContactLibraryImportBanner(const ContactLibraryImportOutcome &outcome,
                                                       const std::optional<QString> &listName,
                                                       std::function<void()> dismiss, bool animated, QWidget *parent)
    : ContactImportBannerFrame(u"contact-import-banner"_s, animated, parent)
{
    // An absent list name stays absent, so the summary can tell it from a given one; the optional
    // is read only when it holds a value.
    addText(importBannerSummary(outcome, listName ? std::optional<QString>(outsideText(*listName)) : std::nullopt));
    addCloseButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng importresultatet")), std::move(dismiss));
}

} // namespace kestrelay
