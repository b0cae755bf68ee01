#pragma once

#include "views/components/StepBarItemState.h"

#include <QAbstractButton>
#include <QWidget>

// The two forms of one item of the workflow step bar, both drawn the same way (the step's symbol
// and title in a rounded frame coloured by its state): a button for a step that reacts to a press,
// and a plain label for a locked step, which cannot be pressed and shows no hover. Made and
// updated by StepBar only.

namespace kestrelay {

class StepBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StepBarButton(const StepBarItemState &state, QWidget *parent = nullptr);

    const StepBarItemState &state() const { return m_state; }
    void setState(const StepBarItemState &state, bool hovered);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The pointer entered (true) or left (false) the item.
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    StepBarItemState m_state;
    bool m_hovered = false;
};

class StepBarLabel : public QWidget
{
    Q_OBJECT

public:
    explicit StepBarLabel(const StepBarItemState &state, QWidget *parent = nullptr);

    const StepBarItemState &state() const { return m_state; }
    void setState(const StepBarItemState &state);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StepBarItemState m_state;
};

} // namespace kestrelay
