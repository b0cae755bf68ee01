#include "app/AnnouncementRelay.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

AnnouncementRelay::AnnouncementRelay(Announcer &announcer, Clock &clock, QWidget *parent)
    : QLabel(parent)
    , m_clock(clock)
{
    setObjectName(u"announcement-relay"_s);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&announcer, &Announcer::announced, this, &AnnouncementRelay::relay);
}

void AnnouncementRelay::relay(const Announcement &announcement)
{
    setAnnouncement(announcement.text);
    m_hideAlarm = m_clock.callAfter(displayMilliseconds, this, [this] { setAnnouncement(QString()); });
}

void AnnouncementRelay::setAnnouncement(const QString &text)
{
    // Each change sends exactly one NameChanged event (QWidget::setAccessibleName sends one on
    // every call, also for an unchanged name, so the same text announced twice is spoken twice).
    m_announcement = text;
    setAccessibleName(text);
}

} // namespace kestrelay
