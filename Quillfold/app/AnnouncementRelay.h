#pragma once

#include "platform/Announcer.h"
#include "platform/Clock.h"

#include <QLabel>

#include <memory>

// Shows each announcement in the main window's status bar for a few seconds and hands it to
// assistive technology. Qt 6.4 has no announcement event, so the whole text becomes the label's
// accessible name, and the NameChanged event that comes with it tells the screen reader to speak
// it; the focus stays where it is. A newer announcement replaces the one shown and starts the
// time again.

namespace kestrelay {

class AnnouncementRelay : public QLabel
{
    Q_OBJECT
public:
    static constexpr qint64 displayMilliseconds = 6000;

    // Follows `announcer` while both exist; `clock` times the display.
    AnnouncementRelay(Announcer &announcer, Clock &clock, QWidget *parent = nullptr);

    // The whole text of the announcement shown, empty once it has gone; the label may show it
    // shortened to fit.
    QString announcement() const { return m_announcement; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relay(const Announcement &announcement);
    void setAnnouncement(const QString &text);
    void fitText();

    Clock &m_clock;
    QString m_announcement;
    std::unique_ptr<ClockAlarm> m_hideAlarm;
};

} // namespace kestrelay
