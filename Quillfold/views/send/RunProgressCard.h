#pragma once

#include "sending/SendRunState.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The two contents of the send step's state column while the send engine is busy. They draw the
// run state they are given and say which button was pressed. GUI thread only.

namespace kestrelay {

class RoundedPanel;

// This campaign's run: the phase and the recipient being handled, "N av M", the bar, "Pausa" or
// "Fortsätt", "Avbryt efter aktuellt mejl" (no confirmation: the message being handed over always
// completes), and the engine's last error in an orange panel.
class RunProgressCard : public QWidget
{
    Q_OBJECT

public:
    explicit RunProgressCard(QWidget *parent = nullptr);

    void setRunState(const SendRunState &state);

signals:
    void pausePressed();
    void resumePressed();
    void cancelPressed();

private:
    QLabel *m_phase;
    QLabel *m_recipient;
    QLabel *m_count;
    QProgressBar *m_bar;
    QPushButton *m_pause;
    QPushButton *m_resume;
    RoundedPanel *m_errorPanel;
    QLabel *m_error;
};

// Another campaign is being sent: why this one waits, and "Visa pågående", which opens it.
class AnotherRunNotice : public QWidget
{
    Q_OBJECT

public:
    explicit AnotherRunNotice(QWidget *parent = nullptr);

signals:
    void showRunningPressed();
};

} // namespace kestrelay
