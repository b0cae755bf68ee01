#pragma once

#include "platform/Announcer.h"
#include "platform/Clock.h"

#include <QLabel>

#include <memory>

// Hands each announcement to assistive technology, and only to it: nothing is shown on screen.
// Qt 6.4 has no announcement event, so the whole text becomes the label's accessible name, and
// the NameChanged event that comes with it tells the screen reader to speak it; the focus stays
// where it is. The label shows no text and takes no room; it must stay visible, as hidden widgets
// are left out of the accessibility tree. The name is cleared after a few seconds, so that a
// screen reader coming by later does not read an old announcement.

namespace kestrelay {

class AnnouncementRelay : public QLabel
{
    Q_OBJECT
public:
    static constexpr qint64 displayMilliseconds = 6000;

    // Follows `announcer` while both exist; `clock` times the display.
    AnnouncementRelay(Announcer &announcer, Clock &clock, QWidget *parent = nullptr);

    // The whole text of the latest announcement, empty once it has gone.
    QString announcement() const { return m_announcement; }

private:
    void relay(const Announcement &announcement);
    void setAnnouncement(const QString &text);

    Clock &m_clock;
    QString m_announcement;
    std::unique_ptr<ClockAlarm> m_hideAlarm;
};

} // namespace kestrelay
