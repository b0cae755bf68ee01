#include "platform/Announcer.h"

#include "foundation/TextRules.h"

namespace kestrelay {

namespace {
// Enough for a screen to show recent announcements; older ones are of no use to anyone.
constexpr qsizetype historyLimit = 200;
} // namespace

int announcementLevel(AnnouncementPriority priority)
{
    return 40 * static_cast<int>(priority) + 10;
}

Announcer::Announcer(QObject *parent)
    : QObject(parent)
{}

void Announcer::announce(const QString &text, AnnouncementPriority priority)
{
    const QString clean = trimmed(text);
    if (clean.isEmpty())
        return;
    const Announcement announcement{clean, priority, announcementLevel(priority)};
    if (m_history.size() >= historyLimit)
        m_history.removeFirst();
    m_history.append(announcement);
    emit announced(announcement);
}

} // namespace kestrelay
