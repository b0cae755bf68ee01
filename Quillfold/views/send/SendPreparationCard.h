#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The card over the send step while its figures are being prepared ("send-preparation"): an
// indeterminate bar with "Förbereder Skicka", or "Förberedelsen avbröts" without the bar once a
// pass failed, the line on what is being checked and "Tillbaka till Granska" (not for a campaign
// that is scheduled or being sent, which stays in this step). GUI thread only.

namespace kestrelay {

class RoundedPanel;

class SendPreparationCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barWidth = 240;

    explicit SendPreparationCard(QWidget *parent = nullptr);

    void setFailed(bool failed);
    bool isFailed() const { return m_failed; }
    void setCanGoBackToReview(bool canGoBack);

signals:
    void backToReviewPressed();

private:
    bool m_failed = false;
    QProgressBar *m_bar;
    QLabel *m_headline;
    QPushButton *m_back;
};

} // namespace kestrelay
