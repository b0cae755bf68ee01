#pragma once

#include "views/settings/KestrelaySetupStep.h"
#include "views/settings/SetupFlow.h"

#include <QAbstractButton>
#include <QStringList>

// One step's card in the setup assistant: the step's mark (a check when done, the step's own
// symbol while current, an empty circle when still to come) beside "Steg N" over its title, on a
// rounded plate tinted by the state. Only a completed card other than "installed" is a button
// (it takes the user back to its step); the others ignore clicks and keyboard focus.
// Accessible as "Steg N, <title>" with the state ("Klart", "Aktuellt", "Kommande") as description.

namespace kestrelay {

class SetupStepCard : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int rowWidth = 155;
    static constexpr int minimumHeight = 36;

    SetupStepCard(KestrelaySetupStep step, QWidget *parent = nullptr);

    KestrelaySetupStep step() const { return m_step; }
    SetupFlow::CardState state() const { return m_state; }
    void setState(SetupFlow::CardState state);
    bool isClickable() const;

    // The title as drawn in `width`: wrapped at spaces onto at most two lines; a word wider than
    // a line is broken with a hyphen, and what still does not fit ends the second line in "…".
    static QStringList titleLines(const QString &title, const QFontMetrics &metrics, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // The title wraps when the card is too narrow for it on one line.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QString symbol() const;
    // Where the texts stand in a card `width` wide.
    int textLeft() const;
    int titleHeight(int width) const;

    const KestrelaySetupStep m_step;
    SetupFlow::CardState m_state = SetupFlow::CardState::upcoming;
};

} // namespace kestrelay
