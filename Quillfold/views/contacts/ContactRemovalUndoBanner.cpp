/*
 * Shows the undo message as a floating panel that paints its own shadow and animates its own
 * position and opacity. The buttons only call the two functions given at construction; a click
 * does not hide the banner by itself, so the owner has to call leave(). m_leaving ties enter() and
 * leave() together: the handler at the end of each animation reads it to learn whether the banner
 * is on its way out. Set the message before working out a target, because it changes the size.
 */
#include "views/contacts/ContactRemovalUndoBanner.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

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

// The room must hold the widest shadow layer: it spreads 12 px, within the 16 at the sides, and
// reaches 12 + 5 = 17 px below the panel, where the margin is 16 + 5 = 21.
constexpr int undoBannerShadowRoom = 16;
constexpr int undoBannerShadowOffset = 5;
constexpr qreal undoBannerRadius = 12;
constexpr int undoBannerMilliseconds = 250;

} // namespace

ContactRemovalUndoBanner::ContactRemovalUndoBanner(std::function<void()> undo, std::function<void()> dismiss,
                                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"contact-removal-undo-banner"_s);
    auto *layout = new QHBoxLayout(this);
    // The panel's padding, with room around it for the shadow.
    layout->setContentsMargins(14 + undoBannerShadowRoom, 10 + undoBannerShadowRoom, 14 + undoBannerShadowRoom,
                               10 + undoBannerShadowRoom + undoBannerShadowOffset);
    layout->setSpacing(12);
    layout->addWidget(
        SymbolIcons::label(u"checkmark.circle.fill", 18, statusToneColor(StatusTone::green, palette()), this));
    m_message = new QLabel(this);
    m_message->setObjectName(u"contact-removal-undo-message"_s);
    m_message->setFont(AppFonts::subheadline(QFont::Medium));
    // QLabel would otherwise guess the format, and a message that looks like markup would be
    // rendered as rich text.
    m_message->setTextFormat(Qt::PlainText);
    layout->addWidget(m_message);
    m_undo = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ångra")), this);
    m_undo->setObjectName(u"contact-removal-undo"_s);
    // Keeps Enter in a surrounding dialog from pressing undo.
    m_undo->setAutoDefault(false);
    connect(m_undo, &QPushButton::clicked, this, [undo] { undo(); });
    layout->addWidget(m_undo);
    m_close = new QToolButton(this);
    m_close->setObjectName(u"contact-removal-undo-close"_s);
    m_close->setAutoRaise(true);
    m_close->setIcon(SymbolIcons::icon(u"xmark"));
    const QString close = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng"));
    m_close->setAccessibleName(close);
    m_close->setToolTip(close);
    connect(m_close, &QToolButton::clicked, this, [dismiss] { dismiss(); });
    layout->addWidget(m_close);
    // An explicit hide() keeps the banner from appearing along with its parent; enter() is what
    // shows it.
    hide();
}

void ContactRemovalUndoBanner::setMessage(const QString &message)
{
    m_message->setText(message);
    // One container for assistive technology, named by what it says; its buttons stay reachable.
    setAccessibleName(message);
    adjustSize();
}

QString ContactRemovalUndoBanner::message() const
{
    return m_message->text();
}

void ContactRemovalUndoBanner::enter(const QPoint &target, bool animated)
{
    // Cleared first, so that a leave animation still running does not hide the banner when it
    // finishes.
    m_leaving = false;
    adjustSize();
    show();
    raise();
    if (!animated || !parentWidget()) {
        // Drops the fade of an interrupted animation, which could leave the banner partly
        // transparent.
        setGraphicsEffect(nullptr);
        move(target);
        return;
    }
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "pos", group);
    slide->setDuration(undoBannerMilliseconds);
    // Starts at the parent's bottom edge, out of view: with a parent 600 high and a target of
    // (200, 520), it rises from (200, 600) to (200, 520).
    slide->setStartValue(QPoint(target.x(), parentWidget()->height()));
    slide->setEndValue(target);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    auto *opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(undoBannerMilliseconds);
    opacity->setStartValue(0.0);
    opacity->setEndValue(1.0);
    // Drawn plainly once it is in.
    connect(group, &QAbstractAnimation::finished, this, [this] {
        // If leave() has started meanwhile, the installed effect is the one it fades with and must
        // stay.
        if (!m_leaving)
            setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ContactRemovalUndoBanner::leave(bool animated)
{
    if (!isVisible())
        return;
    if (!animated || !parentWidget()) {
        setGraphicsEffect(nullptr);
        hide();
        return;
    }
    m_leaving = true;
    auto *fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(fade);
    auto *group = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "pos", group);
    slide->setDuration(undoBannerMilliseconds);
    // Starts from the current position, so leaving in mid-slide does not jump to the target first.
    slide->setStartValue(pos());
    slide->setEndValue(QPoint(x(), parentWidget()->height()));
    auto *opacity = new QPropertyAnimation(fade, "opacity", group);
    opacity->setDuration(undoBannerMilliseconds);
    opacity->setStartValue(1.0);
    opacity->setEndValue(0.0);
    connect(group, &QAbstractAnimation::finished, this, [this] {
        // A new removal may have brought it back meanwhile.
        if (!m_leaving)
            return;
        hide();
        setGraphicsEffect(nullptr);
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ContactRemovalUndoBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(undoBannerShadowRoom, undoBannerShadowRoom, -undoBannerShadowRoom,
                                                 -undoBannerShadowRoom - undoBannerShadowOffset);
    // A soft shadow, 14 % black at its core, 5 px down.
    painter.setPen(Qt::NoPen);
    constexpr int layers = 6;
    // Painted from the widest layer inwards, spreading 12, 10 and so on down to 2 px. Each has
    // alpha int(5.95) = 5, and the overlaps add up, so the shadow darkens towards the panel.
    for (int layer = layers; layer >= 1; --layer) {
        const qreal spread = layer * 2.0;
        painter.setBrush(QColor(0, 0, 0, int(0.14 * 255 / layers)));
        painter.drawRoundedRect(panel.translated(0, undoBannerShadowOffset).adjusted(-spread, -spread, spread, spread),
                                undoBannerRadius + spread, undoBannerRadius + spread);
    }
    QColor line = palette().color(QPalette::Mid);
    line.setAlphaF(0.7);
    painter.setPen(QPen(line, 1));
    painter.setBrush(palette().color(QPalette::Window));
    // The half-pixel inset centres the 1 px line on whole pixels, which keeps the straight edges
    // crisp. Drawn last, the fill covers the shadow beneath the panel.
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), undoBannerRadius, undoBannerRadius);
}

} // namespace kestrelay
