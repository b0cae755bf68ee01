/*
 * Animates a widget's opacity or maximum height as it appears and disappears. A new motion stops a
 * running one of its kind and starts from the value it had reached; when it finishes, its handler
 * removes the temporary opacity effect or height limit, and hides the widget if it was leaving.
 * Running motions are found by object name among the widget's direct children, so a fade and a
 * height motion can run side by side.
 */
#include "views/components/Motion.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace kestrelay::Motion {

namespace {

const QString fadeName = u"motion-fade"_s;
const QString heightName = u"motion-height"_s;

QPropertyAnimation *runningMotion(const QWidget &widget, const QString &name)
{
    for (auto *animation : widget.findChildren<QPropertyAnimation *>(name, Qt::FindDirectChildrenOnly)) {
        if (animation->state() == QAbstractAnimation::Running)
            return animation;
    }
    return nullptr;
}

// Stops the running motion of that kind, leaving the widget where it had got to. The stopped
// animation loses its name at once, since it is only deleted later.
void stopMotion(QWidget &widget, const QString &name)
{
    // An animation stopped midway does not emit finished, so its clean-up does not run: a half
    // faded widget stays visible and keeps its effect for the next fade to pick up.
    if (QPropertyAnimation *running = runningMotion(widget, name)) {
        running->setObjectName(QString());
        running->stop();
    }
}

// Only prepares the animation; the caller connects finished and then calls start(). The parent is
// the widget even when the target is its effect, since runningMotion() searches the widget's
// children.
QPropertyAnimation *startMotion(QWidget &widget, QObject *target, const QByteArray &property, const QString &name,
                                Timing timing, const QVariant &from, const QVariant &to)
{
    auto *animation = new QPropertyAnimation(target, property, &widget);
    animation->setObjectName(name);
    animation->setDuration(timing.milliseconds);
    animation->setEasingCurve(timing.curve);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// `opacity` counts only for a new effect. A fade-out stopped at 0.4 leaves its effect in place, so
// the fade-in goes on from 0.4 instead of jumping to 0.
QGraphicsOpacityEffect *opacityEffect(QWidget &widget, qreal opacity)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&widget);
        effect->setOpacity(opacity);
        widget.setGraphicsEffect(effect);
    }
    return effect;
}

// Drawn plainly again, without the effect's off-screen pass.
void dropOpacityEffect(QWidget &widget)
{
    if (qobject_cast<QGraphicsOpacityEffect *>(widget.graphicsEffect()))
        widget.setGraphicsEffect(nullptr);
}

int askedHeight(const QWidget &widget)
{
    // Where the height depends on the width, as with wrapped text, the size hint may not fit the
    // present width; it serves only until there is a width to ask with.
    if (widget.hasHeightForWidth() && widget.width() > 0)
        return widget.heightForWidth(widget.width());
    return widget.sizeHint().expandedTo(widget.minimumSizeHint()).height();
}

} // namespace

QPropertyAnimation *fadeIn(QWidget &widget, Timing timing, bool animated)
{
    // Both states are read before stopMotion() and show() change them. A widget that is already
    // shown and not fading has nothing to animate.
    const bool wasHidden = widget.isHidden();
    const bool fading = runningMotion(widget, fadeName) != nullptr;
    stopMotion(widget, fadeName);
    widget.show();
    if (!animated || (!wasHidden && !fading)) {
        dropOpacityEffect(widget);
        return nullptr;
    }
    QGraphicsOpacityEffect *effect = opacityEffect(widget, 0.0);
    QPropertyAnimation *animation = startMotion(widget, effect, "opacity", fadeName, timing, effect->opacity(), 1.0);
    QObject::connect(animation, &QPropertyAnimation::finished, &widget, [&widget] { dropOpacityEffect(widget); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QPropertyAnimation *fadeOut(QWidget &widget, Timing timing, bool animated)
{
    stopMotion(widget, fadeName);
    if (!animated || widget.isHidden()) {
        widget.hide();
        dropOpacityEffect(widget);
        return nullptr;
    }
    QGraphicsOpacityEffect *effect = opacityEffect(widget, 1.0);
    QPropertyAnimation *animation = startMotion(widget, effect, "opacity", fadeName, timing, effect->opacity(), 0.0);
    // Hidden before the effect goes, or the widget could be drawn once more at full opacity.
    QObject::connect(animation, &QPropertyAnimation::finished, &widget, [&widget] {
        widget.hide();
        dropOpacityEffect(widget);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QPropertyAnimation *unfold(QWidget &widget, Timing timing, bool animated, int fromHeight)
{
    const bool wasHidden = widget.isHidden();
    const bool moving = runningMotion(widget, heightName) != nullptr;
    // While a height motion runs, maximumHeight holds the height reached: a fold stopped at 80
    // opens again from 80, and `fromHeight` is ignored.
    const int from = moving ? widget.maximumHeight() : fromHeight;
    stopMotion(widget, heightName);
    if (!animated || (!wasHidden && !moving)) {
        widget.setMaximumHeight(QWIDGETSIZE_MAX);
        widget.show();
        return nullptr;
    }
    // Limited before it is shown, so that it does not appear at full height first.
    widget.setMaximumHeight(from);
    widget.show();
    QPropertyAnimation *animation =
        startMotion(widget, &widget, "maximumHeight", heightName, timing, from, askedHeight(widget));
    // Free to follow its content again once it is open.
    QObject::connect(animation, &QPropertyAnimation::finished, &widget,
                     [&widget] { widget.setMaximumHeight(QWIDGETSIZE_MAX); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QPropertyAnimation *fold(QWidget &widget, Timing timing, bool animated)
{
    const bool moving = runningMotion(widget, heightName) != nullptr;
    // At rest the maximum is usually QWIDGETSIZE_MAX, and shrinking from there would show nothing
    // for most of the time; a widget 120 high starts from 120 instead.
    const int from = moving ? widget.maximumHeight() : widget.height();
    stopMotion(widget, heightName);
    if (!animated || widget.isHidden()) {
        widget.hide();
        widget.setMaximumHeight(QWIDGETSIZE_MAX);
        return nullptr;
    }
    widget.setMaximumHeight(from);
    QPropertyAnimation *animation = startMotion(widget, &widget, "maximumHeight", heightName, timing, from, 0);
    // The limit is lifted only once the widget is hidden, so it does not spring open, and a later
    // plain show() finds it unrestricted.
    QObject::connect(animation, &QPropertyAnimation::finished, &widget, [&widget] {
        widget.hide();
        widget.setMaximumHeight(QWIDGETSIZE_MAX);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

QPropertyAnimation *fadeOf(const QWidget &widget)
{
    return runningMotion(widget, fadeName);
}

QPropertyAnimation *heightMotionOf(const QWidget &widget)
{
    return runningMotion(widget, heightName);
}

} // namespace kestrelay::Motion
