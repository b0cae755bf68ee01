#pragma once

#include <QObject>

class QVariantAnimation;
class QWidget;

// The attention outline of a compose section: how strongly it shows (0 to 1), fading over
// 0.16 s when it comes or goes, or at once when motion is reduced. Redraws its widget as it
// fades. Owned by that widget.

namespace kestrelay {

class ComposeOutline : public QObject
{
    Q_OBJECT

public:
    static constexpr int fadeMilliseconds = 160;
    static constexpr qreal width = 2;
    static constexpr qreal cornerRadius = 14;

    explicit ComposeOutline(QWidget *widget);

    bool isOn() const { return m_on; }
    // How much of the accent stroke shows now.
    qreal strength() const { return m_strength; }
    void setOn(bool on, bool animated);

private:
    QWidget *m_widget;
    QVariantAnimation *m_fade;
    bool m_on = false;
    qreal m_strength = 0;
};

} // namespace kestrelay
