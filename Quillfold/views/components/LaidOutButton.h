#pragma once

#include <QAbstractButton>

// A button whose look is the widgets laid out inside it (labels, symbols, a card): it takes clicks
// and keys over its whole area and paints nothing of its own but the style's focus frame while it
// has keyboard focus, so a keyboard user sees where they are. GUI thread only.

namespace kestrelay {

class LaidOutButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit LaidOutButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kestrelay
