#include "app/AnnouncementRelay.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

AnnouncementRelay::AnnouncementRelay(Announcer &announcer, Clock &clock, QWidget *parent)
    : QLabel(parent)
    , m_clock(clock)
{
    setObjectName(u"announcement-relay"_s);
    setTextFormat(Qt::PlainText);
    // A long announcement is shortened on screen instead of widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(&announcer, &Announcer::announced, this, &AnnouncementRelay::relay);
}

void AnnouncementRelay::relay(const Announcement &announcement)
{
    setAnnouncement(announcement.text);
    m_hideAlarm = m_clock.callAfter(displayMilliseconds, this, [this] { setAnnouncement(QString()); });
}

void AnnouncementRelay::setAnnouncement(const QString &text)
{
    // Each change sends exactly one NameChanged event. QWidget::setAccessibleName sends one on
    // every call, also for an unchanged name, so the same text announced twice is spoken twice;
    // QLabel::setText sends one only while no accessible name is set. Hence the name goes first
    // when a text arrives and last when it goes.
    m_announcement = text;
    if (text.isEmpty()) {
        fitText();
        setAccessibleName(text);
    } else {
        setAccessibleName(text);
        fitText();
    }
}

void AnnouncementRelay::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void AnnouncementRelay::fitText()
{
    setText(fontMetrics().elidedText(m_announcement, Qt::ElideRight, std::max(0, contentsRect().width())));
}

} // namespace kestrelay
