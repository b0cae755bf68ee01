#pragma once

#include "views/review/ReviewWarningPanel.h"

#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;

// One problem that keeps the user from testing or sending, on the review step's orange panel: a
// warning symbol, a title and a message, and a button to the fix when both a caption and an
// action are given. The button stands at the end of the text's row while the row fits the width,
// else under the text. The texts are shown as given. GUI thread only.

namespace kestrelay {

class ReviewBlockerCard : public ReviewWarningPanel
{
    Q_OBJECT

public:
    ReviewBlockerCard(const QString &title, const QString &message, const QString &actionTitle = QString(),
                      std::function<void()> action = {}, QWidget *parent = nullptr);

    // None when the card has no button.
    QPushButton *button() const { return m_button; }
    bool isButtonBesideText() const { return m_button && m_buttonBeside; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton(bool beside);

    QWidget *m_text;
    QHBoxLayout *m_row;
    QPushButton *m_button = nullptr;
    bool m_buttonBeside = false;
};

} // namespace kestrelay
