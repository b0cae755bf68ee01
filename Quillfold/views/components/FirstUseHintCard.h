#pragma once

#include "views/components/RoundedPanel.h"

#include <QString>

#include <functional>

class QToolButton;

// A hint that explains a feature the first time it shows, and that the user closes for good: the
// information symbol, the title and the message (FirstUseHint::titleAndMessage), and a plain close
// button ("hint-close") whose help text is "Stäng förklaringen" and whose accessible name names
// the hint ("Stäng förklaringen om …"). The button calls the dismiss action; the owner records
// the dismissal and removes the card. The texts are shown as given. GUI thread only.

namespace kestrelay {

class FirstUseHintCard : public RoundedPanel
{
    Q_OBJECT

public:
    static constexpr int padding = 12;
    static constexpr qreal cornerRadius = 10;
    static constexpr qreal fillOpacity = 0.08;

    FirstUseHintCard(const QString &title, const QString &message, std::function<void()> dismiss,
                     QWidget *parent = nullptr);

    QToolButton *closeButton() const { return m_close; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateColors();

    QToolButton *m_close;
};

} // namespace kestrelay
