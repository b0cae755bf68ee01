#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Short status texts spoken by assistive technology without moving the focus. Qt 6.4 has no
// announcement event, so the announcer keeps what was said and emits it; the window layer turns
// it into an accessible live text, and tests read it from here. The application makes one and
// hands it to whatever announces; tests make their own.

namespace kestrelay {

enum class AnnouncementPriority { low, medium, high };

// The platform's priority levels: 10, 50, 90.
int announcementLevel(AnnouncementPriority priority);

struct Announcement
{
    QString text;
    AnnouncementPriority priority = AnnouncementPriority::medium;
    int level = 50;
    bool operator==(const Announcement &) const = default;
};

class Announcer : public QObject
{
    Q_OBJECT
public:
    // GUI thread only.
    explicit Announcer(QObject *parent = nullptr);

    // Trims the text; a blank text is dropped.
    void announce(const QString &text, AnnouncementPriority priority);
    const QList<Announcement> &history() const { return m_history; }
    void clearHistory() { m_history.clear(); }

signals:
    void announced(const kestrelay::Announcement &announcement);

private:
    QList<Announcement> m_history;
};

} // namespace kestrelay
