#pragma once

#include "model/CampaignSchedule.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

// The send step's state column while the campaign is scheduled ("send-scheduled"): when the run
// starts, or why the schedule needs attention, the start, zone, estimated end and recipients, a
// notice, and the buttons to change the time, cancel, or cancel and start now. It draws what it
// is given and says which button was pressed. GUI thread only.

namespace kestrelay {

class FirstFitStack;

class ScheduledStateCard : public QWidget
{
    Q_OBJECT

public:
    struct Content
    {
        CampaignSchedule schedule;
        qint64 queued = 0;
        // The run's estimate in seconds (the end shown is at least a minute after the start).
        double estimatedDuration = 0.0;
        bool ready = false;
        QString guidance;
        bool engineRunning = false;
        bool missedStart = false;
    };

    explicit ScheduledStateCard(QWidget *parent = nullptr);

    void setContent(const Content &content);
    QString title() const;
    QString detail() const;

signals:
    void changeTimePressed();
    void cancelPressed();
    void cancelAndStartNowPressed();

private:
    void setNotice(bool engineRunning);

    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_detail;
    QLabel *m_start;
    QLabel *m_zone;
    QLabel *m_end;
    QLabel *m_recipients;
    QLabel *m_noticeIcon;
    QLabel *m_notice;
    FirstFitStack *m_buttons;
    QPushButton *m_changeTime;
    QPushButton *m_cancel;
    QPushButton *m_startNow;
    QPushButton *m_rebook;
    QPushButton *m_cancelAndReview;
    std::optional<bool> m_noticeRunning;
    std::optional<CampaignScheduleState> m_shownState;
};

} // namespace kestrelay
