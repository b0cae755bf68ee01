#pragma once

#include "app/MailConnectionPresentation.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// The card at the foot of the sidebar ("sidebar-mail-connection") that shows the connection to
// the mail client and offers the one action its state allows: connect ("sidebar-mail-connect"),
// check again, open the automation settings, or retry. It follows the mail service's published
// state and changes nothing itself beyond asking the service for a check and, after the settings
// opened, setting the service's flag to check again when the application is next activated.
// Presses during a check join that check (the service runs one at a time). GUI thread only.
namespace kestrelay {

class MailService;

class MailConnectionFooter : public QWidget
{
    Q_OBJECT

public:
    // `mailService` must outlive the footer.
    explicit MailConnectionFooter(MailService &mailService, QWidget *parent = nullptr);

    const MailConnectionPresentation &presentation() const { return m_presentation; }
    // Shows the warning over a working connection until the next check begins.
    void showWarning(const QString &warning);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showState();
    void refreshConnection();

    MailService &m_mailService;
    MailConnectionPresentation m_presentation;
    QString m_warning;
    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_connect;
    QProgressBar *m_progress;
    QToolButton *m_recheck;
    QPushButton *m_openSettings;
    QPushButton *m_retry;
};

} // namespace kestrelay
