#pragma once

#include <QWidget>

class QPushButton;

// What the compose step of a resend campaign shows instead of its editors ("resend-banner"): the
// messages were frozen when the resend was prepared, so there is nothing to compose, only the
// way on to review them. GUI thread only.

namespace kestrelay {

class ResendBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 16;
    static constexpr int messageMaximumWidth = 520;

    explicit ResendBanner(QWidget *parent = nullptr);

    QPushButton *reviewButton() const { return m_review; }

signals:
    // "Granska" was pressed.
    void reviewRequested();

private:
    QPushButton *m_review = nullptr;
};

} // namespace kestrelay
